#include "platform/x11/DesktopProcessInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>

namespace platform::x11 {

namespace {

std::string firstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

DesktopProcessInfo::DesktopProcessInfo(std::filesystem::path home, std::filesystem::path osRelease)
    : pid_(static_cast<ProcessID>(getpid())), home_(std::move(home)) {
    std::ifstream release(osRelease);
    std::string line;
    while (std::getline(release, line))
        if (line.starts_with("VERSION_ID=")) version_ = parseVersion(unquoted(line.substr(11)));
    model_ = firstLine("/sys/class/dmi/id/product_name");
    if (model_.empty()) {
        utsname name{};
        if (uname(&name) == 0) model_ = name.machine;
    }
}

std::optional<OperatingSystemVersion> DesktopProcessInfo::parseVersion(std::string_view versionId) {
    int parts[3] = {0, 0, 0};
    size_t begin = 0;
    for (int& part : parts) {
        const size_t end = std::min(versionId.find('.', begin), versionId.size());
        const char* last = versionId.data() + end;
        const auto [next, error] = std::from_chars(versionId.data() + begin, last, part);
        if (error != std::errc() || next != last) {
            if (&part == parts) return std::nullopt;  // no leading number at all
            part = 0;
            break;
        }
        if (end == versionId.size()) break;
        begin = end + 1;
    }
    return OperatingSystemVersion{parts[0], parts[1], parts[2]};
}

std::optional<int32_t> DesktopProcessInfo::gestalt(std::string_view selector) const {
    if (!version_) return std::nullopt;
    if (selector == "sys1") return version_->major;
    if (selector == "sys2") return version_->minor;
    if (selector == "sys3") return version_->patch;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> DesktopProcessInfo::systemControlValue(std::string_view name) const {
    if (name != "hw.model" || model_.empty()) return std::nullopt;
    std::vector<uint8_t> bytes(model_.begin(), model_.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace platform::x11
