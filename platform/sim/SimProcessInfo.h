#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/ProcessInfo.h"

#include <string>

namespace platform::sim {

// The program's own process in the session and the system it believes it runs on. A test can
// change the system version at any time.
class SimProcessInfo final : public ProcessInfo {
public:
    SimProcessInfo(ProcessID pid, std::filesystem::path home);

    // Sets the version and the matching interface-library version number.
    void setSystemVersion(OperatingSystemVersion version);
    void setAppKitVersionNumber(double number);
    // Raw bytes of "hw.model" (nullopt: the value is unavailable).
    void setMachineModel(std::optional<std::vector<uint8_t>> bytes);

    ProcessID processIdentifier() const override { return pid_; }
    std::filesystem::path homeDirectory() const override { return home_; }
    std::optional<OperatingSystemVersion> operatingSystemVersion() const override;
    std::optional<int32_t> gestalt(std::string_view selector) const override;
    double appKitVersionNumber() const override;
    std::optional<std::vector<uint8_t>> systemControlValue(std::string_view name) const override;

    // The interface-library version number a release shipped with (10.6 → 1038, …).
    static double appKitVersionNumberFor(OperatingSystemVersion version);

private:
    ProcessID pid_;
    std::filesystem::path home_;
    mutable Mutex mutex_;
    OperatingSystemVersion version_ GUARDED_BY(mutex_){10, 15, 7};
    double appKitVersion_ GUARDED_BY(mutex_);
    std::optional<std::vector<uint8_t>> machineModel_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
