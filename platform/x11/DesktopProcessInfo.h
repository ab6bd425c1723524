#pragma once

#include "platform/foundation/ProcessInfo.h"

#include <filesystem>
#include <string>

namespace platform::x11 {

// This process and the system it runs on: its pid, the program's home folder (where it keeps its
// files), the system's version from /etc/os-release ("VERSION_ID"), and the machine's model from
// its firmware (or its architecture). The interface library's version number is that of a system
// newer than every release the program tells apart.
class DesktopProcessInfo final : public ProcessInfo {
public:
    static constexpr double kAppKitVersionNumber = 2000;

    explicit DesktopProcessInfo(std::filesystem::path home, std::filesystem::path osRelease = "/etc/os-release");

    ProcessID processIdentifier() const override { return pid_; }
    std::filesystem::path homeDirectory() const override { return home_; }
    std::optional<OperatingSystemVersion> operatingSystemVersion() const override { return version_; }
    std::optional<int32_t> gestalt(std::string_view selector) const override;
    double appKitVersionNumber() const override { return kAppKitVersionNumber; }
    std::optional<std::vector<uint8_t>> systemControlValue(std::string_view name) const override;

    // "12", "22.04.3": the numbers of an os-release VERSION_ID; nothing when it has none.
    static std::optional<OperatingSystemVersion> parseVersion(std::string_view versionId);

private:
    const ProcessID pid_;
    const std::filesystem::path home_;
    std::optional<OperatingSystemVersion> version_;
    std::string model_;
};

}  // namespace platform::x11
