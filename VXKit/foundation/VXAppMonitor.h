#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/Workspace.h"

#include <map>
#include <memory>
#include <vector>

// Turns the workspace's running applications into three notifications on the default centre:
// an application started running, finished launching, stopped running. Each names the
// application: the monitor as sender, the application's bundle identifier as object ("" when
// it has none) and its pid and name in the user information. An application that had finished
// launching when first seen is told finished, then started. Main thread only.
class VXAppMonitor {
public:
    static constexpr const char* kAppStartedRunning = "VXAppMonitorAppStartedRunning";
    static constexpr const char* kAppFinishedLaunching = "VXAppMonitorAppFinishedLaunching";
    static constexpr const char* kAppStoppedRunning = "VXAppMonitorAppStoppedRunning";
    static constexpr const char* kPidKey = "pid";
    static constexpr const char* kLocalizedNameKey = "localizedName";

    // Made on first use, on the session's workspace; kept until destroySharedInstance()
    // (between sessions). Observers of the first announcements may ask for it: it is the
    // shared monitor before it announces anything.
    static VXAppMonitor& sharedInstance();
    static void destroySharedInstance();

    // Announces the applications running now before it returns, then follows the workspace.
    explicit VXAppMonitor(platform::Workspace& workspace);
    VXAppMonitor(const VXAppMonitor&) = delete;
    VXAppMonitor& operator=(const VXAppMonitor&) = delete;

    // The applications announced as running and not yet as stopped, by pid.
    std::vector<platform::RunningApplication> knownApps() const;

    // Brings the known applications up to `apps`, telling who stopped, then who started.
    void updateWithApps(const std::vector<platform::RunningApplication>& apps);
    // Tells that the application has finished launching, when it has.
    void updateWithApp(const platform::RunningApplication& app);
    // Forgets every application and announces the running ones again (no stopped notices).
    void forgetAndResend();

private:
    struct Quiet {};
    // Follows the workspace without announcing anything yet.
    VXAppMonitor(platform::Workspace& workspace, Quiet);

    void workspaceChanged(const platform::Notification& notification);
    void post(const char* name, const platform::RunningApplication& app);

    platform::Workspace& workspace_;
    std::map<platform::ProcessID, platform::RunningApplication> knownApps_;
    std::vector<platform::Observation> observations_;
};
