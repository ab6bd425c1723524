#pragma once

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

#include <string>
#include <string_view>

namespace platform {

// The launch domains whose jobs can be listed.
enum class LaunchDomain { User, System };

// The system's launch service as the program sees it: helper applications inside the program's
// bundle switched on or off as login items, and the job list of a launch domain. The session
// behind the platform implements it.
class ServiceManagement {
public:
    virtual ~ServiceManagement() = default;

    // False when the system refuses the change.
    virtual bool setLoginItemEnabled(const std::string& helperBundleIdentifier, bool enabled) = 0;
    // One dictionary per job: "Label" (string), "OnDemand" (boolean), "ProgramArguments" (array).
    virtual Array jobDictionaries(LaunchDomain domain) const = 0;

    // The service of the session in force; throws std::logic_error when there is none.
    static ServiceManagement& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<ServiceManagement>& slot();
};

// The calls by the system's own names.
bool SMLoginItemSetEnabled(std::string_view helperBundleIdentifier, bool enabled);
Array SMCopyAllJobDictionaries(LaunchDomain domain);

}  // namespace platform
