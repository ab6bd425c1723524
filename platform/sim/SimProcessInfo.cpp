#include "platform/sim/SimProcessInfo.h"

#include <cstring>
#include <iterator>

namespace platform::sim {

namespace {

std::vector<uint8_t> zeroTerminated(const char* text) {
    std::vector<uint8_t> bytes(text, text + std::strlen(text));
    bytes.push_back(0);
    return bytes;
}

}  // namespace

SimProcessInfo::SimProcessInfo(ProcessID pid, std::filesystem::path home)
    : pid_(pid),
      home_(std::move(home)),
      appKitVersion_(appKitVersionNumberFor(version_)),
      machineModel_(zeroTerminated("SimulatedMachine1,1")) {}

double SimProcessInfo::appKitVersionNumberFor(OperatingSystemVersion version) {
    struct Release {
        int minor;
        double number;
    };
    // The numbers the interface library reported on each release of the 10 line.
    static constexpr Release kReleases[] = {{5, 949},   {6, 1038},  {7, 1138},  {8, 1187},  {9, 1265}, {10, 1343},
                                            {11, 1404}, {12, 1504}, {13, 1561}, {14, 1671}, {15, 1894}};
    if (version.major > 10) return 2000;
    double number = 0;
    for (const Release& r : kReleases)
        if (version.minor >= r.minor) number = r.number;
    return number;
}

void SimProcessInfo::setSystemVersion(OperatingSystemVersion version) {
    MutexLock lock(mutex_);
    version_ = version;
    appKitVersion_ = appKitVersionNumberFor(version);
}

void SimProcessInfo::setAppKitVersionNumber(double number) {
    MutexLock lock(mutex_);
    appKitVersion_ = number;
}

void SimProcessInfo::setMachineModel(std::optional<std::vector<uint8_t>> bytes) {
    MutexLock lock(mutex_);
    machineModel_ = std::move(bytes);
}

std::optional<OperatingSystemVersion> SimProcessInfo::operatingSystemVersion() const {
    MutexLock lock(mutex_);
    // The query exists only from 10.10 on.
    if (version_.major == 10 && version_.minor < 10) return std::nullopt;
    return version_;
}

std::optional<int32_t> SimProcessInfo::gestalt(std::string_view selector) const {
    MutexLock lock(mutex_);
    if (selector == "sys1") return version_.major;
    if (selector == "sys2") return version_.minor;
    if (selector == "sys3") return version_.patch;
    return std::nullopt;
}

double SimProcessInfo::appKitVersionNumber() const {
    MutexLock lock(mutex_);
    return appKitVersion_;
}

std::optional<std::vector<uint8_t>> SimProcessInfo::systemControlValue(std::string_view name) const {
    MutexLock lock(mutex_);
    if (name != "hw.model") return std::nullopt;
    return machineModel_;
}

}  // namespace platform::sim
