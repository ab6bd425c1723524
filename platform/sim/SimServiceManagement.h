#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/ServiceManagement.h"

namespace platform::sim {

// The session's launch service. Enabling a helper adds an on-demand job labelled with its
// bundle identifier to the user domain (replacing one of the same label); disabling removes it.
// An empty identifier is refused, and so is every change while the test says so. The system
// domain lists nothing.
class SimServiceManagement final : public ServiceManagement {
public:
    bool setLoginItemEnabled(const std::string& helperBundleIdentifier, bool enabled) override;
    Array jobDictionaries(LaunchDomain domain) const override;

    // A job of the user domain that the program did not make (a test's fixture).
    void addUserJob(Dictionary job);
    void setRefusesChanges(bool refuses);

private:
    void removeUserJob(const std::string& label) REQUIRES(mutex_);

    mutable Mutex mutex_;
    Array userJobs_ GUARDED_BY(mutex_);
    bool refusesChanges_ GUARDED_BY(mutex_) = false;
};

}  // namespace platform::sim
