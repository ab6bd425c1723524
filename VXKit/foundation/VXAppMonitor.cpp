#include "VXKit/foundation/VXAppMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/MainThread.h"

using platform::RunningApplication;
using platform::Workspace;

namespace {
// It follows the session's workspace.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::interface,
                                                              [] { VXAppMonitor::destroySharedInstance(); }};

std::unique_ptr<VXAppMonitor>& sharedSlot() {
    static std::unique_ptr<VXAppMonitor> shared;
    return shared;
}

}  // namespace

VXAppMonitor& VXAppMonitor::sharedInstance() {
    platform::assertMainThread();
    auto& shared = sharedSlot();
    if (!shared) {
        // Shared first, announcing after: an observer of the first notices that asks for the
        // monitor finds this one, and nothing is thrown across the notices.
        shared.reset(new VXAppMonitor(Workspace::shared(), Quiet{}));
        shared->updateWithApps(shared->workspace_.runningApplications());
    }
    return *shared;
}

void VXAppMonitor::destroySharedInstance() { sharedSlot().reset(); }

VXAppMonitor::VXAppMonitor(Workspace& workspace) : VXAppMonitor(workspace, Quiet{}) {
    updateWithApps(workspace_.runningApplications());
}

VXAppMonitor::VXAppMonitor(Workspace& workspace, Quiet) : workspace_(workspace) {
    platform::NotificationCenter& center = workspace_.notificationCenter();
    for (const char* name :
         {Workspace::kDidLaunchApplicationNotification, Workspace::kDidTerminateApplicationNotification,
          Workspace::kDidFinishLaunchingApplicationNotification})
        observations_.push_back(center.addObserver(
            name, &workspace_, [this](const platform::Notification& notification) { workspaceChanged(notification); }));
}

std::vector<RunningApplication> VXAppMonitor::knownApps() const {
    platform::assertMainThread();
    std::vector<RunningApplication> apps;
    for (const auto& [pid, app] : knownApps_) apps.push_back(app);
    return apps;
}

void VXAppMonitor::workspaceChanged(const platform::Notification& notification) {
    if (notification.name != Workspace::kDidFinishLaunchingApplicationNotification) {
        // The list is read again: the notice tells that it changed, not how.
        updateWithApps(workspace_.runningApplications());
        return;
    }
    const platform::Value* pid = notification.userInfo.find(Workspace::kApplicationPidKey);
    const std::optional<int64_t> number = pid ? pid->integerValue() : std::nullopt;
    if (!number || !knownApps_.contains(static_cast<platform::ProcessID>(*number))) return;
    if (auto app = workspace_.runningApplication(static_cast<platform::ProcessID>(*number))) {
        knownApps_.insert_or_assign(app->pid, *app);
        updateWithApp(*app);
    }
}

void VXAppMonitor::updateWithApps(const std::vector<RunningApplication>& apps) {
    platform::assertMainThread();
    std::map<platform::ProcessID, RunningApplication> now;
    for (const RunningApplication& app : apps) now.emplace(app.pid, app);
    // Observers may call back into the monitor: walk copies.
    const auto before = knownApps_;
    for (const auto& [pid, app] : before)
        if (!now.contains(pid)) post(kAppStoppedRunning, app);
    for (const auto& [pid, app] : std::map(now)) {
        if (before.contains(pid)) continue;
        updateWithApp(app);
        post(kAppStartedRunning, app);
    }
    knownApps_ = std::move(now);
}

void VXAppMonitor::updateWithApp(const RunningApplication& app) {
    platform::assertMainThread();
    if (app.isFinishedLaunching) post(kAppFinishedLaunching, app);
}

void VXAppMonitor::forgetAndResend() {
    platform::assertMainThread();
    knownApps_.clear();
    updateWithApps(workspace_.runningApplications());
}

void VXAppMonitor::post(const char* name, const RunningApplication& app) {
    platform::NotificationCenter::defaultCenter().postNotification(
        {name, this, app.bundleIdentifier.value_or(""),
         platform::Value::dictionary({{kPidKey, app.pid}, {kLocalizedNameKey, app.localizedName}})});
}
