#include "VXKit/VXMenuItemHelper.h"

#include "VXKit/VXUIElement.h"

#include "platform/access/AXElement.h"
#include "platform/foundation/Workspace.h"

VXMenuItemHelper::VXMenuItemHelper() : opq_("VXMenuItemHelper", kMaxConcurrentUpdates) {}

void VXMenuItemHelper::addFinder(std::shared_ptr<VXCachedMenuItemFinder> finder) {
    if (finder) finders_.push_back(std::move(finder));
}

void VXMenuItemHelper::updateInBackgroundForPid(platform::ProcessID pid) {
    platform::AXElement application = platform::AXElement::application(pid);
    if (application.isNull() || pid < 0) return;
    if (!flagCache_.raiseFlagForKey(pid)) return;
    opq_.addOperation([this, application, pid] {
        if (VXUIElement::Ptr wrapped = VXUIElement::make(application))
            if (VXUIElement::Ptr menuBar = wrapped->menuBarDirect())
                for (const auto& finder : finders_) finder->refreshCacheForMenuBar(menuBar, pid);
        flagCache_.lowerFlagForKey(pid);
    });
}

void VXMenuItemHelper::forgetPid(platform::ProcessID pid) {
    if (pid < 0) return;
    for (const auto& finder : finders_) finder->forgetPidNum(pid);
    flagCache_.discardFlagIfNotRaised(pid);
}

void VXMenuItemHelper::forgetAllRunningPids() {
    for (const platform::RunningApplication& application : platform::Workspace::shared().runningApplications())
        forgetPid(application.pid);
}
