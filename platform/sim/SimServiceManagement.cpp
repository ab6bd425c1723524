#include "platform/sim/SimServiceManagement.h"

namespace platform::sim {

bool SimServiceManagement::setLoginItemEnabled(const std::string& helperBundleIdentifier, bool enabled) {
    MutexLock lock(mutex_);
    if (refusesChanges_ || helperBundleIdentifier.empty()) return false;
    removeUserJob(helperBundleIdentifier);
    if (enabled)
        userJobs_.push_back(Value::dictionary({{"Label", helperBundleIdentifier},
                                               {"OnDemand", true},
                                               {"ProgramArguments", Value::array({helperBundleIdentifier})}}));
    return true;
}

Array SimServiceManagement::jobDictionaries(LaunchDomain domain) const {
    MutexLock lock(mutex_);
    return domain == LaunchDomain::User ? userJobs_ : Array{};
}

void SimServiceManagement::addUserJob(Dictionary job) {
    MutexLock lock(mutex_);
    userJobs_.push_back(Value(std::move(job)));
}

void SimServiceManagement::setRefusesChanges(bool refuses) {
    MutexLock lock(mutex_);
    refusesChanges_ = refuses;
}

void SimServiceManagement::removeUserJob(const std::string& label) {
    std::erase_if(userJobs_, [&](const Value& job) {
        const Value* jobLabel = job.find("Label");
        return jobLabel && jobLabel->isString() && *jobLabel->asString() == label;
    });
}

}  // namespace platform::sim
