#pragma once

#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/ServiceSlot.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// What the program can learn about its own process and the system it believes it runs on. The
// session behind the platform implements it.
class ProcessInfo {
public:
    virtual ~ProcessInfo() = default;

    virtual ProcessID processIdentifier() const = 0;
    virtual std::filesystem::path homeDirectory() const = 0;
    // The system's version, answered only by systems that know the query (10.10 and later).
    virtual std::optional<OperatingSystemVersion> operatingSystemVersion() const = 0;
    // The older version query by selector ("sys1" major, "sys2" minor, "sys3" bug fix).
    virtual std::optional<int32_t> gestalt(std::string_view selector) const = 0;
    // The interface library's version number (a float; 1265 is 10.9).
    virtual double appKitVersionNumber() const = 0;
    // A system-control value by name ("hw.model"), as raw bytes with their terminating zero.
    virtual std::optional<std::vector<uint8_t>> systemControlValue(std::string_view name) const = 0;

    // The process information of the session in force; throws std::logic_error when there is
    // none.
    static ProcessInfo& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<ProcessInfo>& slot();
};

}  // namespace platform
