#include "VXKit/foundation/VXAppMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Notification;
using platform::ProcessID;
using Told = std::vector<std::string>;

class VXAppMonitorTest : public testing::Test {
protected:
    VXAppMonitorTest() {
        const std::pair<const char*, const char*> names[] = {{VXAppMonitor::kAppStartedRunning, "started"},
                                                             {VXAppMonitor::kAppFinishedLaunching, "finished"},
                                                             {VXAppMonitor::kAppStoppedRunning, "stopped"}};
        for (const auto& [name, word] : names)
            observations.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this, word = std::string(word)](const Notification& n) {
                    const std::string* appName = n.userInfo.find(VXAppMonitor::kLocalizedNameKey)->asString();
                    told.push_back(word + " " + *appName);
                }));
    }
    // What was told since the last call.
    Told take() { return std::exchange(told, {}); }
    std::vector<ProcessID> knownPids(const VXAppMonitor& monitor) {
        std::vector<ProcessID> pids;
        for (const auto& app : monitor.knownApps()) pids.push_back(app.pid);
        return pids;
    }

    platform::sim::Session session;  // the program itself runs as "Stillpress", pid 100
    platform::sim::SimWorkspace& workspace = session.workspace();
    Told told;
    std::vector<platform::Observation> observations;
};

TEST_F(VXAppMonitorTest, AtCreationEveryRunningApplicationIsAnnounced) {
    const ProcessID editor = workspace.launch("com.example.editor", "Editor").pid();
    const ProcessID slow = workspace.beginLaunch("com.example.slow", "Slow").pid();
    workspace.terminate(workspace.launch(std::nullopt, "Gone").pid());

    VXAppMonitor monitor(workspace);
    EXPECT_EQ(take(),
              (Told{"finished Stillpress", "started Stillpress", "finished Editor", "started Editor", "started Slow"}));
    EXPECT_EQ(knownPids(monitor), (std::vector<ProcessID>{100, editor, slow}));
    workspace.finishLaunching(slow);
    workspace.finishLaunching(slow);
    EXPECT_EQ(take(), Told{"finished Slow"});
}

TEST_F(VXAppMonitorTest, LaunchesAndQuitsAreToldInOrderOncePerApplication) {
    VXAppMonitor monitor(workspace);
    take();
    const ProcessID viewer = workspace.beginLaunch("com.example.viewer", "Viewer").pid();
    const ProcessID mail = workspace.launch("com.example.mail", "Mail").pid();
    workspace.finishLaunching(viewer);
    workspace.terminate(viewer);
    workspace.terminate(viewer);
    EXPECT_EQ(take(), (Told{"started Viewer", "finished Mail", "started Mail", "finished Viewer", "stopped Viewer"}));
    // A quit the application accepts and carries out later is told when it happens.
    workspace.setQuitBehaviour(mail, {true, 2.0});
    ASSERT_TRUE(workspace.terminateApplication(mail));
    platform::RunLoop::main().runFor(1.9);
    EXPECT_TRUE(take().empty());
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(take(), Told{"stopped Mail"});
    EXPECT_EQ(knownPids(monitor), std::vector<ProcessID>{100});
}

TEST_F(VXAppMonitorTest, ForgetAndResendAnnouncesTheRunningApplicationsAgain) {
    workspace.beginLaunch(std::nullopt, "Slow");
    VXAppMonitor monitor(workspace);
    const Told first = take();
    monitor.forgetAndResend();
    EXPECT_EQ(take(), first);
}

TEST_F(VXAppMonitorTest, ReportsOfOtherSendersOrUnknownApplicationsChangeNothing) {
    const ProcessID slow = workspace.beginLaunch(std::nullopt, "Slow").pid();
    VXAppMonitor monitor(workspace);
    take();
    const platform::Value slowPid = platform::Value::dictionary({{platform::Workspace::kApplicationPidKey, slow}});
    auto& center = workspace.notificationCenter();
    center.post(platform::Workspace::kDidFinishLaunchingApplicationNotification, &monitor, slowPid);
    center.post(platform::Workspace::kDidLaunchApplicationNotification, &monitor);
    center.post(platform::Workspace::kDidFinishLaunchingApplicationNotification, &workspace,
                platform::Value::dictionary({{platform::Workspace::kApplicationPidKey, 999}}));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(knownPids(monitor).size(), 2u);
}

TEST_F(VXAppMonitorTest, TheSharedMonitorFollowsTheSessionsWorkspace) {
    VXAppMonitor& shared = VXAppMonitor::sharedInstance();
    EXPECT_EQ(&shared, &VXAppMonitor::sharedInstance());
    workspace.launch(std::nullopt, "Late");
    EXPECT_EQ(take(), (Told{"finished Stillpress", "started Stillpress", "finished Late", "started Late"}));
}

// An observer of the first notices may ask for the shared monitor: it gets it, nothing is
// thrown through the notification, and every application is still told once.
TEST_F(VXAppMonitorTest, ObserversOfTheFirstNoticesMayAskForTheSharedMonitor) {
    workspace.launch("com.example.editor", "Editor");
    std::vector<VXAppMonitor*> found;
    platform::Observation asking = platform::NotificationCenter::defaultCenter().addObserver(
        VXAppMonitor::kAppStartedRunning, nullptr,
        [&](const Notification&) { found.push_back(&VXAppMonitor::sharedInstance()); });
    VXAppMonitor* shared = nullptr;
    EXPECT_NO_THROW(shared = &VXAppMonitor::sharedInstance());
    EXPECT_EQ(found, (std::vector<VXAppMonitor*>{shared, shared}));
    EXPECT_EQ(take(), (Told{"finished Stillpress", "started Stillpress", "finished Editor", "started Editor"}));
}

}  // namespace
