#include "VXKit/interface/VXBubbleCloseButton.h"
#include "VXKit/interface/VXBubbleWindow.h"
#include "VXKit/interface/VXBubbleWindowView.h"
#include "VXKit/interface/VXEscapableItemDelegate.h"
#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "VXKit/interface/VXStatusItemController.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowDelegate.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

struct BubbleSession : ::testing::Test {
    static std::shared_ptr<platform::View> page(double width, double height) {
        return std::make_shared<platform::View>(Rect(0, 0, width, height));
    }
    void settle(platform::TimeInterval seconds) { platform::RunLoop::main().runFor(seconds); }
    // Where a status bubble's nub points: just below the middle of its item.
    static Point below(const Rect& item) { return {item.midX(), item.minY() - 2}; }

    TestDesktop desktop{{.trusted = false, .freshRecords = true, .application = true}};
};

struct EscapeCounter : platform::WindowDelegate, VXEscapableItemDelegate {
    void escapeKeyWasPressed() override { ++escapes; }
    int escapes = 0;
};

}  // namespace

// The owner's view fills the box below the nub, inside the background that draws the bubble;
// a new view replaces it and the box takes its size; none leaves an empty box.
TEST_F(BubbleSession, TheViewFillsTheBoxBelowTheNub) {
    VXBubbleWindow bubble;
    EXPECT_NE(dynamic_cast<VXBubbleWindowView*>(bubble.contentView()), nullptr) << "a background from the start";
    auto first = page(200, 100);
    bubble.setView(first);
    EXPECT_EQ(bubble.childContentView(), first.get());
    EXPECT_EQ(first->superview(), &bubble.backgroundView());
    EXPECT_EQ(first->frame(), Rect(0, 0, 200, 100));
    // The nub's tip one point short of the default location (500, 500), the box centred below.
    EXPECT_EQ(bubble.frame(), Rect(400, 390, 200, 109));

    auto second = page(120, 60);
    bubble.setView(second);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->frame(), Rect(0, 0, 120, 60));
    EXPECT_EQ(bubble.frame(), Rect(440, 430, 120, 69));

    bubble.setView(nullptr);
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_EQ(bubble.boxSize(), Size{});
    EXPECT_EQ(bubble.childContentView(), nullptr);
}

// Near a screen's edge the balloon stays whole on the screen, its rounded corners and its shadow
// too, and the nub slides along the box to keep pointing at the place; only a place so near the
// edge that the nub would reach the box's rounded end takes the box further. A plain nub
// window's box still goes up to the edge.
TEST_F(BubbleSession, NearAScreensEdgeTheNubMovesAndTheBalloonStaysWhole) {
    const double reach = platform::Window::kShadowReach;
    const struct {
        double x;
        double boxMinX;  // where the 200-point box begins
        bool whole;
    } places[] = {{720, 620, true},
                  {1400, 1440 - reach - 200, true},
                  {40, reach, true},
                  {1439, 1439 - 182, false},
                  {20, 20 - 18, false}};
    VXBubbleWindow bubble;
    bubble.setView(page(200, 100));
    for (const auto& place : places) {
        SCOPED_TRACE(place.x);
        bubble.setNubLocation({place.x, 600});
        const Rect frame = bubble.frame();
        EXPECT_EQ(frame.minX(), place.boxMinX);
        EXPECT_EQ(frame.minX() - reach >= 0 && frame.maxX() + reach <= 1440, place.whole);
        EXPECT_EQ(frame.minX() + bubble.nubOffset(), place.x) << "the tip over the place";
    }
    VXNubWindow plain(Size{200, 100}, Point{1400, 600}, VXNubPositionTop, 9);
    EXPECT_EQ(plain.frame().maxX(), 1440);
}

// The nub follows the place on the window it is attached to, through moves and resizes, and
// stops following it for a newer attachment; a window that went leaves the nub where it was.
TEST_F(BubbleSession, AnAttachedBubbleFollowsItsWindow) {
    VXBubbleWindow bubble;
    bubble.setView(page(100, 40));
    auto anchor = std::make_unique<platform::Window>(Rect(300, 600, 40, 20));
    bubble.attachToWindow(*anchor, 1, 0.0, 0, -2.0);
    EXPECT_EQ(bubble.nubLocation(), (Point{320, 598}));
    anchor->setFrameOrigin({500, 700});
    EXPECT_EQ(bubble.nubLocation(), (Point{520, 698}));
    anchor->setFrame(Rect(500, 700, 80, 30));
    EXPECT_EQ(bubble.nubLocation(), (Point{540, 698}));

    const struct {
        int xPos, yPos;
        Point expected;
    } places[] = {{0, 2, {498, 728}}, {2, 1, {578, 713}}, {7, 0, {-2, 698}}};
    for (const auto& place : places) {
        bubble.attachToWindow(*anchor, place.xPos, -2, place.yPos, -2);
        EXPECT_EQ(bubble.nubLocation(), place.expected) << place.xPos << ", " << place.yPos;
    }

    platform::Window other(Rect(100, 100, 20, 20));
    bubble.attachToWindow(other, 1, 0, 2, 0);
    anchor->setFrameOrigin({0, 0});
    EXPECT_EQ(bubble.nubLocation(), (Point{110, 120})) << "the earlier window is no longer followed";
    EXPECT_EQ(bubble.attachedWindow(), &other);
    anchor.reset();
    bubble.center();
    EXPECT_EQ(bubble.nubLocation(), (Point{110, 120}));
}

// Eleven steps of 0.02 s, five up and six down, then the nub is re-pointed; only a bubble on
// screen bounces, and a new request starts over.
TEST_F(BubbleSession, TheBounceRisesFivePointsAndSettlesBack) {
    VXBubbleWindow bubble;
    bubble.setView(page(100, 40));
    bubble.bringAttentionToWindow();
    EXPECT_FALSE(bubble.isBouncing()) << "hidden";

    bubble.orderFront();
    const double rest = bubble.frame().minY();
    bubble.bringAttentionToWindow();
    std::vector<double> heights;
    for (int tick = 0; tick < 12; ++tick) {
        settle(VXBubbleWindow::kBounceTick);
        heights.push_back(bubble.frame().minY() - rest);
    }
    EXPECT_EQ(heights, (std::vector<double>{1, 2, 3, 4, 5, 4, 3, 2, 1, 0, -1, 0}));
    EXPECT_FALSE(bubble.isBouncing());

    bubble.bringAttentionToWindow();
    settle(3 * VXBubbleWindow::kBounceTick);
    bubble.bringAttentionToWindow();
    settle(0.5);
    EXPECT_EQ(bubble.frame().minY(), rest) << "started over and back in place";
}

// Escape goes to a delegate that takes it; other keys and other delegates get nothing from it.
TEST_F(BubbleSession, EscapeReachesADelegateThatTakesIt) {
    auto& workspace = desktop.session.workspace();
    workspace.activate(desktop.session.ownApplication().pid());
    VXBubbleWindow bubble;
    bubble.setView(page(100, 40));
    EscapeCounter delegate;
    bubble.setDelegate(&delegate);
    bubble.makeKeyAndOrderFront();
    desktop.session.user().typeKey(platform::kKeyCodeEscape);
    desktop.session.user().typeKey(49 /* Space */);
    EXPECT_EQ(delegate.escapes, 1);

    platform::WindowDelegate plain;
    bubble.setDelegate(&plain);
    desktop.session.user().typeKey(platform::kKeyCodeEscape);
    EXPECT_TRUE(bubble.isVisible());
}

// The close button sits at the top left of the box, above the owner's view whatever view comes
// later, and closes the bubble.
TEST_F(BubbleSession, TheCloseButtonStaysAtTheTopLeftAndCloses) {
    VXBubbleWindow bubble;
    bubble.setView(page(200, 100));
    int notices = 0;
    platform::Observation observed = bubble.observe("hasCloseButton", [&](const platform::Change& change) {
        if (!change.isPrior) ++notices;
    });
    bubble.setHasCloseButton(true);
    ASSERT_NE(bubble.closeButton(), nullptr);
    EXPECT_EQ(bubble.closeButton()->frame(), Rect(9, 73, 18, 18));
    bubble.setView(page(160, 60));
    EXPECT_EQ(bubble.closeButton()->frame(), Rect(9, 33, 18, 18));
    EXPECT_EQ(bubble.backgroundView().subviews().back().get(), bubble.closeButton());
    EXPECT_TRUE(bubble.closeButton()->image().has_value());

    bubble.orderFront();
    bubble.closeButton()->performClick();
    EXPECT_FALSE(bubble.isVisible());
    bubble.setHasCloseButton(false);
    EXPECT_EQ(bubble.closeButton(), nullptr);
    EXPECT_EQ(notices, 2);
}

// Darker at the bottom of the box than at the top, white rim inside the edge, clear outside.
TEST_F(BubbleSession, TheBoxIsShadedFromGreyToWhite) {
    desktop.server().setPointerLocation(std::nullopt);
    VXBubbleWindow bubble;
    bubble.setView(page(200, 100));
    bubble.orderFront();
    bubble.display();
    auto at = [&](double x, double y) {
        return desktop.server().composite(Rect(Point{x, y}, Size{1, 1})).colorAt(0, 0);
    };
    const Rect f = bubble.frame();
    const platform::Color bottom = at(f.midX(), f.minY() + 4), top = at(f.midX(), f.minY() + 95);
    EXPECT_LT(bottom.red, top.red);
    EXPECT_NEAR(bottom.red, 0.88, 0.03);
    EXPECT_GT(top.red, 0.98);
    EXPECT_NEAR(at(f.minX() + 1, f.maxY() - 1).red, at(f.minX() - 20, f.maxY() - 1).red, 0.01)
        << "the corner beside the nub shows the desktop";
}

// The status bubble stands above the menu bar and the status windows (the clicks panel's level),
// hangs below the status item and follows
// it; without an icon it points where the icon would be, and it finds the icon again when it
// comes back.
TEST_F(BubbleSession, TheStatusBubbleHangsBelowTheStatusItem) {
    VXStatusItemController& controller = VXStatusItemController::sharedInstance();
    VXStatusBubbleWindow bubble;
    bubble.setView(page(240, 120));
    EXPECT_GT(bubble.level(), platform::windowLevel(platform::WindowLevelKey::mainMenu));
    EXPECT_GT(bubble.level(), platform::windowLevel(platform::WindowLevelKey::status));
    EXPECT_LT(bubble.level(), platform::windowLevel(platform::WindowLevelKey::popUpMenu));

    platform::StatusItem& item = *controller.statusItem();
    Rect frame = item.frame();
    EXPECT_EQ(bubble.nubLocation(), below(frame));
    item.setLength(60);
    frame = item.frame();
    EXPECT_EQ(bubble.nubLocation(), below(frame)) << "the item grew";

    controller.setIconVisible(false);
    EXPECT_EQ(controller.statusItemWindow(), nullptr);
    EXPECT_EQ(bubble.nubLocation(), VXStatusBubbleWindow::pointWithoutIcon());
    EXPECT_EQ(bubble.frame().maxY(), platform::StatusBar::menuBarFrame().minY() - 3);
    controller.setIconVisible(true);
    frame = controller.statusItem()->frame();
    EXPECT_EQ(bubble.nubLocation(), below(frame));
    EXPECT_LE(bubble.frame().maxX(), 1440) << "the box stays on the screen";
}

// A bubble made while the icon is hidden finds the icon when it is shown.
TEST_F(BubbleSession, AStatusBubbleMadeWithoutAnIconFindsItWhenShown) {
    desktop.session.defaults().setBool(VXStatusItemController::kHideIconKey, true);
    VXStatusItemController& controller = VXStatusItemController::sharedInstance();
    VXStatusBubbleWindow bubble;
    bubble.setView(page(240, 120));
    EXPECT_EQ(bubble.nubLocation(), VXStatusBubbleWindow::pointWithoutIcon());
    controller.setTemporarilyInMenu(true);
    bubble.makeKeyAndOrderFront();
    const Rect frame = controller.statusItem()->frame();
    EXPECT_EQ(bubble.nubLocation(), below(frame));
}

namespace {

// A status item whose click opens an attached bubble instead of a menu.
struct AttachedWindow : BubbleSession {
    AttachedWindow() {
        controller.setReady(true);
        bubble->setView(page(240, 120));
        controller.attachWindow(bubble);
        desktop.session.workspace().activate(desktop.session.processInfo().processIdentifier());
    }
    bool shows() const { return bubble->isVisible() && bubble->alphaValue() == 1; }
    void clickIcon() {
        desktop.session.user().clickStatusItem();
        settle(0.5);
    }
    VXStatusItemController& controller = VXStatusItemController::sharedInstance();
    std::shared_ptr<VXStatusBubbleWindow> bubble = std::make_shared<VXStatusBubbleWindow>();
};

}  // namespace

// A click on the icon fades the bubble in below it and makes it key; the next click fades it out,
// and the window leaves the screen when the fade ends.
TEST_F(AttachedWindow, AClickOnTheIconOpensTheBubbleAndTheNextClosesIt) {
    EXPECT_EQ(bubble->delegate(), &controller);
    EXPECT_FALSE(bubble->isVisible());
    clickIcon();
    EXPECT_TRUE(shows());
    EXPECT_TRUE(bubble->isKeyWindow());
    EXPECT_TRUE(controller.menuIsOpen());
    EXPECT_EQ(bubble->nubLocation(), below(controller.statusItem()->frame()));
    clickIcon();
    EXPECT_FALSE(controller.menuIsOpen());
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(bubble->alphaValue(), 0);
    controller.setOverride(true);
    clickIcon();
    EXPECT_FALSE(bubble->isVisible()) << "nothing opens while held";
}

// Escape, a click elsewhere and another window becoming key close the bubble, unless it is sticky.
TEST_F(AttachedWindow, EscapeAClickElsewhereOrAnotherKeyWindowCloseItUnlessSticky) {
    platform::Window other(Rect(100, 100, 200, 100));
    other.orderFront();
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"Escape", [&] { desktop.session.user().typeKey(platform::kKeyCodeEscape); }},
        {"a click elsewhere", [&] { controller.userClickedElsewhere(); }},
        {"another key window", [&] { other.makeKeyWindow(); }},
    };
    for (const bool sticky : {false, true}) {
        controller.setSticky(sticky);
        for (const auto& [what, close] : closers) {
            SCOPED_TRACE(std::string(what) + (sticky ? ", sticky" : ""));
            if (!controller.menuIsOpen()) clickIcon();
            ASSERT_TRUE(shows());
            close();
            settle(0.5);
            EXPECT_EQ(shows(), sticky);
        }
    }
}

// Hiding the icon closes the bubble; the alert's Restore Now brings the icon back and opens the
// bubble again, since it was open.
TEST_F(AttachedWindow, HidingTheIconClosesTheBubbleAndRestoringReopensIt) {
    clickIcon();
    ASSERT_TRUE(shows());
    desktop.session.answers().pressAlertButton("Restore Now");
    controller.setIconVisible(false);
    EXPECT_FALSE(controller.menuIsOpen());
    settle(0.5);
    ASSERT_EQ(desktop.session.answers().shownAlerts().size(), 1u);
    EXPECT_TRUE(controller.iconVisible());
    EXPECT_TRUE(shows());
    EXPECT_EQ(bubble->nubLocation(), below(controller.statusItem()->frame()));
}
