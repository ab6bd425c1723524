#include "VXKit/services/VXMenuItemHelper.h"

#include "VXKit/foundation/VXUIElement.h"

#include "platform/access/AXElement.h"
#include "platform/foundation/Workspace.h"

#include <set>

VXMenuItemHelper::VXMenuItemHelper() : opq_("VXMenuItemHelper", kMaxConcurrentUpdates) {}

void VXMenuItemHelper::addFinder(std::shared_ptr<VXCachedMenuItemFinder> finder) {
    if (finder) finders_.push_back(std::move(finder));
}

void VXMenuItemHelper::updateInBackgroundForPid(platform::ProcessID pid) {
    platform::AXElement application = platform::AXElement::application(pid);
    if (application.isNull() || pid < 0) return;
    if (!flagCache_.raiseFlagForKey(pid)) return;
    opq_.addOperation([this, application, pid] {
        // What the update finds belongs to the moment it began: a forget meanwhile (the process
        // quit, its identifier may pass on) leaves it nothing to store.
        std::vector<uint64_t> generations;
        for (const auto& finder : finders_) generations.push_back(finder->forgetGeneration());
        const auto budget = VXUIElementBudget::make(kUpdateMessageTimeout);
        if (VXUIElement::Ptr wrapped = VXUIElement::make(application, budget))
            if (VXUIElement::Ptr menuBar = wrapped->menuBarDirect())
                for (size_t i = 0; i < finders_.size(); ++i)
                    finders_[i]->refreshCacheForMenuBar(menuBar, pid, generations[i]);
        flagCache_.lowerFlagForKey(pid);
    });
}

void VXMenuItemHelper::forgetPid(platform::ProcessID pid) {
    if (pid < 0) return;
    for (const auto& finder : finders_) finder->forgetPidNum(pid);
    flagCache_.discardFlagIfNotRaised(pid);
}

void VXMenuItemHelper::forgetAllRunningPids() {
    std::set<platform::ProcessID> known;
    for (const platform::RunningApplication& application : platform::Workspace::shared().runningApplications())
        known.insert(application.pid);
    for (const auto& finder : finders_)
        for (const platform::ProcessID pid : finder->cachedPids()) known.insert(pid);
    for (const platform::ProcessID pid : flagCache_.keys()) known.insert(pid);
    for (const platform::ProcessID pid : known) forgetPid(pid);
}
