#include "tests/support/TestDesktop.h"

#include "platform/events/EventMonitor.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr EventMask kHousekeepingMask = 0xC06;  // left mouse down and up, key down and up

class EventMonitorTest : public ::testing::Test {
protected:
    EventMonitorTest() {
        auto& workspace = shell.session.workspace();
        workspace.activate(workspace.launch("com.example.Editor", "Editor").pid());
    }
    // Everything the user does, once, over another application.
    void actAsUser() {
        auto& user = shell.session.user();
        user.moveTo({300, 300});
        user.click(0);
        user.click(1);
        user.scroll(3);
        user.typeKey(0);
    }

    TestDesktop shell{DesktopSetup::shell()};
    Application app;
    std::vector<EventType> seen;
};

// While untrusted, global monitors see no keys: only the left clicks wake the housekeeping
// mask then.
TEST_F(EventMonitorTest, GlobalMonitorsFollowTheTrustRule) {
    auto monitor = EventMonitor::addGlobalMonitor(kHousekeepingMask, [&](const Event& e) { seen.push_back(e.type()); });
    for (bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        seen.clear();
        shell.session.setAccessibilityTrusted(trusted);
        actAsUser();
        std::vector<EventType> expected = {kEventLeftMouseDown, kEventLeftMouseUp};
        if (trusted) expected.insert(expected.end(), {kEventKeyDown, kEventKeyUp});
        EXPECT_EQ(seen, expected);
    }
    monitor.invalidate();
    actAsUser();
    EXPECT_EQ(seen.size(), 4u);
}

// Local monitors see what this program receives, before it handles it, and may swallow it.
TEST_F(EventMonitorTest, LocalMonitorsSeeTheProgramsOwnEventsFirst) {
    auto item = StatusBar::system().statusItemWithLength(21);
    int actions = 0;
    item->button()->setAction([&](StatusBarButton&) { ++actions; });
    bool swallow = false;
    auto local = EventMonitor::addLocalMonitor(kHousekeepingMask, [&](EventRef e) -> EventRef {
        seen.push_back(e->type());
        return swallow ? nullptr : e;
    });
    auto global = EventMonitor::addGlobalMonitor(EventMonitor::kAnyEvent, [&](const Event&) { seen.push_back(999); });
    shell.session.user().clickStatusItem();
    EXPECT_EQ(seen, (std::vector<EventType>{kEventLeftMouseDown, kEventLeftMouseUp}));
    EXPECT_EQ(actions, 1);
    swallow = true;
    seen.clear();
    shell.session.user().clickStatusItem();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(seen, (std::vector<EventType>{kEventLeftMouseDown, kEventLeftMouseUp}));
}

TEST_F(EventMonitorTest, AMonitorWithoutHandlerIsNotInstalled) {
    EXPECT_FALSE(EventMonitor::addGlobalMonitor(kHousekeepingMask, nullptr).isValid());
    EXPECT_FALSE(EventMonitor::addLocalMonitor(kHousekeepingMask, nullptr).isValid());
}

}  // namespace
