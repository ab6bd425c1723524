#include "UiWorld.h"

#include "platform/events/Input.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/ui/Panel.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::test::NotingView;
using platform::test::NotingWindow;
using platform::test::UiWorld;
using Log = std::vector<std::string>;

namespace {

// A window at (100, 100) of 300 × 200 with two views side by side: "left" at (0, 0, 100, 100)
// and "right" at (150, 0, 100, 100); the rest of the content view passes events to the window.
struct RoutingTest : ::testing::Test {
    RoutingTest() : window(world.log, Rect(100, 100, 300, 200)) {
        window.setContentView(std::make_shared<View>());
        left = std::make_shared<NotingView>(world.log, "left", Rect(0, 0, 100, 100));
        right = std::make_shared<NotingView>(world.log, "right", Rect(150, 0, 100, 100));
        window.contentView()->addSubview(left);
        window.contentView()->addSubview(right);
        window.orderFront();
    }
    UiWorld world;
    NotingWindow window;
    std::shared_ptr<NotingView> left, right;
};

}  // namespace

TEST_F(RoutingTest, ThePressedViewTakesTheDragsAndReleaseWherever) {
    world.moveTo({150, 150});
    world.press();
    world.moveTo({300, 150});   // over the right view
    world.moveTo({1000, 700});  // over the desktop
    world.release();
    EXPECT_EQ(world.takeLog(), (Log{"left down", "left dragged", "left dragged", "left up"}));
    // A press on no view climbs to the window.
    world.clickAt({230, 250});
    EXPECT_EQ(world.takeLog(), (Log{"window down"}));
}

TEST_F(RoutingTest, ReleaseOverAnotherApplicationsWindowStillReachesThePressedView) {
    world.session.workspace().launch("com.example.Other", "Other", 300);
    world.session.windowServer().openWindow(300, "Other", Rect(600, 100, 300, 300));
    world.moveTo({150, 150});
    world.press();
    world.moveTo({700, 200});
    world.release();
    EXPECT_EQ(world.takeLog(), (Log{"left down", "left dragged", "left up"}));
}

TEST_F(RoutingTest, WindowsThatIgnoreTheMouseAreSkippedAndLevelsDecide) {
    NotingWindow front(world.log, Rect(100, 100, 300, 200));
    front.setContentView(std::make_shared<NotingView>(world.log, "front", Rect()));
    front.setIgnoresMouseEvents(true);
    front.orderFront();
    world.clickAt({150, 150});
    EXPECT_EQ(world.takeLog(), (Log{"left down", "left up"}));
    front.setIgnoresMouseEvents(false);
    window.setLevel(WindowLevelKey::floating);
    world.clickAt({150, 150});
    EXPECT_EQ(world.takeLog(), (Log{"left down", "left up"}));
    window.setLevel(WindowLevelKey::normal);
    world.clickAt({150, 150});
    EXPECT_EQ(world.takeLog(), (Log{"front down", "front up"}));
}

TEST_F(RoutingTest, MovementsScrollAndKeysGoWhereTheToolkitSendsThem) {
    world.moveTo({150, 150});
    EXPECT_TRUE(world.takeLog().empty()) << "movements only to windows that accept them";
    window.setAcceptsMouseMovedEvents(true);
    world.moveTo({160, 150});
    world.session.user().scroll(2);
    EXPECT_EQ(world.takeLog(), (Log{"left moved", "left scroll"}));

    // Keys go to the key window's first responder; a click made the window key and the view
    // that accepts it first responder.
    world.session.workspace().activate(world.session.processInfo().processIdentifier());
    world.clickAt({300, 150});
    world.takeLog();
    world.session.user().typeKey(sim::SimKeyNames::keyCode("a").value());
    EXPECT_EQ(world.takeLog(), (Log{"right key down"}));
    ASSERT_TRUE(window.makeFirstResponder(nullptr));
    world.session.user().typeKey(sim::SimKeyNames::keyCode("a").value());
    EXPECT_EQ(world.takeLog(), (Log{"window key down"}));
}

TEST(Panel, ANonactivatingPanelTakesClicksWithoutActivatingAndKeyOnlyIfNeeded) {
    UiWorld world;
    auto& workspace = world.session.workspace();
    workspace.launch("com.example.Other", "Other", 300);
    workspace.activate(300);
    struct KeyView : NotingView {
        using NotingView::NotingView;
        bool needsPanelToBecomeKey() const override { return true; }
    };
    Panel panel(Rect(100, 100, 200, 100));
    panel.setContentView(std::make_shared<View>());
    panel.contentView()->addSubview(std::make_shared<NotingView>(world.log, "plain", Rect(0, 0, 100, 100)));
    panel.contentView()->addSubview(std::make_shared<KeyView>(world.log, "field", Rect(100, 0, 100, 100)));
    panel.orderFront();
    EXPECT_EQ(panel.level(), windowLevel(WindowLevelKey::floating));

    world.clickAt({150, 150});
    EXPECT_EQ(world.takeLog(), (Log{"plain down", "plain up"}));
    EXPECT_EQ(workspace.frontmostApplicationPid(), 300);
    EXPECT_FALSE(panel.isKeyWindow());
    world.clickAt({250, 150});
    EXPECT_TRUE(panel.isKeyWindow());
    EXPECT_EQ(workspace.frontmostApplicationPid(), 300);

    // A plain window activates the application it belongs to.
    Window window(Rect(500, 100, 100, 100));
    window.orderFront();
    world.clickAt({550, 150});
    EXPECT_EQ(workspace.frontmostApplicationPid(), world.session.processInfo().processIdentifier());
}

TEST(Window, APressOnItsBackgroundDragsAWindowThatIsMovableSo) {
    UiWorld world;
    NotingWindow window(world.log, Rect(100, 100, 300, 200));
    window.setContentView(std::make_shared<View>());
    window.setMovableByWindowBackground(true);
    window.orderFront();
    world.moveTo({150, 150});
    world.press();
    world.moveTo({170, 140});
    world.moveTo({190, 130});
    world.release();
    EXPECT_EQ(window.frame().origin, (Point{140, 80}));
    EXPECT_TRUE(world.takeLog().empty());
}

namespace {

// One view in a window, with a tracking area over its bounds whose reports are noted.
struct TrackingTest : ::testing::Test {
    TrackingTest() : window(Rect(100, 100, 200, 200)) {
        window.setContentView(std::make_shared<View>());
        view = std::make_shared<NotingView>(world.log, "view", Rect(50, 50, 100, 100));
        window.contentView()->addSubview(view);
        world.moveTo({10, 10});
        window.orderFront();
    }
    UiWorld world;
    Window window;
    std::shared_ptr<NotingView> view;
};

}  // namespace

TEST_F(TrackingTest, EntersExitsAndMovesFollowThePointer) {
    view->addTrackingRect(view->bounds(),
                          TrackingArea::mouseEnteredAndExited | TrackingArea::mouseMoved | TrackingArea::activeAlways);
    world.moveTo({160, 160});
    world.moveTo({170, 160});
    world.moveTo({300, 160});
    EXPECT_EQ(world.takeLog(), (Log{"view entered", "view moved", "view moved", "view exited"}));

    // A window over the view hides it from the pointer.
    world.moveTo({160, 160});
    Window cover(Rect(140, 140, 50, 50));
    cover.orderFront();
    world.session.user().rest(0.01);
    cover.orderOut();
    world.session.user().rest(0.01);
    EXPECT_EQ(world.takeLog(), (Log{"view entered", "view moved", "view exited", "view entered"}));
}

// A window the pointer passes through changes no area when it moves, so it asks for no update (a
// queued block each time: the overlay moves with every move of the pointer); one that takes the
// mouse hides the view when it comes over it.
TEST_F(TrackingTest, OnlyAWindowThatTakesTheMouseCoversAnAreaWhenItMoves) {
    view->addTrackingRect(view->bounds(), TrackingArea::mouseEnteredAndExited | TrackingArea::activeAlways);
    world.moveTo({160, 160});
    for (bool ignoresMouse : {true, false}) {
        SCOPED_TRACE(ignoresMouse);
        Window cover(Rect(600, 600, 50, 50));
        cover.setIgnoresMouseEvents(ignoresMouse);
        cover.orderFront();
        world.session.user().rest(0.01);
        world.takeLog();
        cover.setFrameOrigin({140, 140});
        const RunLoop::RunResult pass = RunLoop::main().runOnce(RunLoopMode::Default, world.session.clock().now());
        EXPECT_EQ(pass == RunLoop::RunResult::HandledSource, !ignoresMouse);
        world.session.user().rest(0.01);
        EXPECT_EQ(world.takeLog(), ignoresMouse ? Log{} : Log{"view exited"});
        cover.orderOut();
        world.session.user().rest(0.01);
    }
}

TEST_F(TrackingTest, OrderingOutOrRemovingReportsTheExitAtOnce) {
    view->addTrackingRect(view->bounds(), TrackingArea::mouseEnteredAndExited | TrackingArea::activeAlways);
    world.moveTo({160, 160});
    window.orderOut();
    EXPECT_EQ(world.takeLog(), (Log{"view entered", "view exited"}));
    window.orderFront();
    world.session.user().rest(0.01);
    view->removeFromSuperview();
    EXPECT_EQ(world.takeLog(), (Log{"view entered", "view exited"}));
}

TEST_F(TrackingTest, OptionsDecideWhenAnAreaCounts) {
    struct Case {
        const char* name;
        unsigned options;
        Rect rect;
        Log whenAddedInside, thenMoved;
    };
    // Added with the pointer at (160, 160), which is (10, 10) in the view; then moved to
    // (230, 230), (80, 80) in the view.
    const Case cases[] = {
        {"in the rect: no entry on adding", TrackingArea::activeAlways, Rect(0, 0, 50, 50), {}, {"view exited"}},
        {"outside, assumed inside",
         TrackingArea::activeAlways | TrackingArea::assumeInside,
         Rect(60, 60, 40, 40),
         {"view exited"},
         {"view entered"}},
        {"visible rect, not the rect", TrackingArea::activeAlways | TrackingArea::inVisibleRect, Rect(), {}, {}},
        {"only in the key window", TrackingArea::activeInKeyWindow, Rect(0, 0, 100, 100), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.moveTo({160, 160});
        world.takeLog();
        const int number = view->addTrackingRect(c.rect, c.options | TrackingArea::mouseEnteredAndExited);
        world.session.user().rest(0.01);
        world.moveTo({161, 160});
        EXPECT_EQ(world.takeLog(), c.whenAddedInside);
        world.moveTo({230, 230});
        EXPECT_EQ(world.takeLog(), c.thenMoved);
        view->removeTrackingArea(number);
    }
    // The key window's area counts once the window is key.
    view->addTrackingRect(view->bounds(), TrackingArea::activeInKeyWindow | TrackingArea::mouseEnteredAndExited);
    window.makeKeyWindow();
    world.moveTo({231, 230});
    EXPECT_EQ(world.takeLog(), (Log{"view entered"}));
}
