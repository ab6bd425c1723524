#include "VXKit/interface/VXPopupController.h"

#include "tests/VXKit/interface/PopupSession.h"

#include "platform/events/EventTypes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using platform::Color;
using platform::Point;
using platform::Rect;

namespace {

constexpr Point kLocation{700, 450};

// A controller with a row of three symbol buttons at the 24-point preset; every click and every
// abort is noted.
struct VXPopupControllerTest : ::testing::Test {
    VXPopupControllerTest() {
        controller->setPopupSize(0.5);
        for (const char* symbol : {"Click", "Double-Click", "Drag"})
            buttons.push_back(controller->newButtonWithTitle("", platform::Image::named(symbol),
                                                             [this, symbol] { clicked.push_back(symbol); }));
        aborts = platform::NotificationCenter::defaultCenter().addObserver(
            VXPopupController::kLocalPopupDidCancelNotification, controller.get(),
            [this](const platform::Notification& n) { reasons.push_back(*n.userInfo.find("reason")->asString()); });
    }

    void show(Point pointer, Point location = kLocation) {
        popup.moveTo(pointer);
        controller->doPopupWithButtons(buttons, location);
    }
    // A pixel of the pop-up's own surface, at a point of a button (its coordinates, y up).
    Color pixelOf(const VXPopupWindowButton& button, Point inButton) {
        const VXPopupWindow& window = controller->popupWindow();
        window.contentView()->setNeedsDisplay();
        controller->popupWindow().display();
        const Rect f = button.frame();
        const int x = int(f.minX() + inButton.x);
        const int y = int(window.frame().height() - (f.minY() + inButton.y) - 1);
        return window.surface().colorAt(x, y);
    }
    static bool isHighlight(Color c) { return c.blue > 0.8 && c.red < 0.2; }
    platform::sim::Session& session() { return popup.desktop.session; }

    PopupSession popup;
    std::unique_ptr<VXPopupController> controller = std::make_unique<VXPopupController>();
    VXPopupController::Buttons buttons;
    std::vector<std::string> clicked;
    std::vector<std::string> reasons;
    platform::Observation aborts;
};

}  // namespace

// The box reaches 40 points beyond the window on three sides and 55 on the nub's side.
TEST_F(VXPopupControllerTest, WatchesABoxAroundThePopup) {
    for (bool under : {false, true}) {
        SCOPED_TRACE(under);
        controller->prepareNew();
        controller->setPopupUnder(under);
        show({100, 100});
        const Rect f = controller->popupWindow().frame();
        EXPECT_EQ(controller->popupWindow().nubPosition(), under ? VXNubPositionTop : VXNubPositionBottom);
        EXPECT_EQ(f.size, (platform::Size{152, 37}));
        const Rect expected(f.minX() - 40, f.minY() - (under ? 40 : 55), f.width() + 80, f.height() + 95);
        EXPECT_EQ(controller->box(), expected);
        EXPECT_EQ(controller->mouseBox(), Rect());
    }
    controller->prepareNew();
    show({600, 470});
    EXPECT_EQ(controller->mouseBox(), Rect(560, 430, 80, 80));
}

// Away from the box (and the square where it stood) for half a second, the pointer takes the
// pop-up away; coming back in time keeps it.
TEST_F(VXPopupControllerTest, GoesWhenThePointerStaysAway) {
    show({700, 430});
    EXPECT_TRUE(controller->isAlive());
    popup.moveTo({700, 300});
    popup.rest(0.4);
    popup.moveTo({700, 420});
    popup.rest(1);
    EXPECT_TRUE(controller->isAlive());

    popup.moveTo({700, 300});
    popup.rest(0.45);
    EXPECT_TRUE(controller->isAlive());
    popup.rest(0.1);
    EXPECT_FALSE(controller->isAlive());
    EXPECT_EQ(reasons, (std::vector<std::string>{"mouseAway"}));
    popup.rest(0.3);
    EXPECT_FALSE(controller->popupWindow().isVisible());
}

// Standing outside the box when the pop-up appears, the pointer has 5 s to come; once it came,
// leaving again takes the pop-up away after half a second. A pointer that never moves starts
// nothing.
TEST_F(VXPopupControllerTest, APointerStartingOutsideGetsLonger) {
    show({1000, 450});
    popup.rest(10);
    EXPECT_TRUE(controller->isAlive());
    popup.moveTo({1000, 460});
    popup.rest(4.9);
    EXPECT_TRUE(controller->isAlive());
    popup.moveTo({800, 460});
    popup.rest(6);
    EXPECT_TRUE(controller->isAlive());
    popup.moveTo({1000, 460});
    popup.rest(0.55);
    EXPECT_FALSE(controller->isAlive());
}

// Standing 10 points inside the box's left edge, the pointer may go 30 points beyond that edge.
TEST_F(VXPopupControllerTest, TheSquareAroundThePointerCountsAsInside) {
    show({594, 470});
    EXPECT_EQ(controller->box().minX(), 584);
    popup.moveTo({556, 470});
    popup.rest(1);
    EXPECT_TRUE(controller->isAlive());
    popup.moveTo({552, 470});
    popup.rest(0.6);
    EXPECT_FALSE(controller->isAlive());
}

// The user's input elsewhere takes the pop-up away, with the reason.
TEST_F(VXPopupControllerTest, InputElsewhereCancelsWithAReason) {
    session().setAccessibilityTrusted(true);
    platform::sim::SimUser& user = session().user();
    show({700, 430});
    user.click(1);
    EXPECT_FALSE(controller->isAlive());

    controller->prepareNew();
    show({700, 430});
    user.typeKey(0);
    EXPECT_FALSE(controller->isAlive());

    // Scrolling adds up; the third of these reaches 3.
    auto scroll = [&](double dx, double dy) {
        platform::EventRef event = platform::Event::makeScrollWheel(nullptr, 0);
        event->setDoubleValueField(platform::kScrollWheelEventDeltaAxis1, dy);
        event->setDoubleValueField(platform::kScrollWheelEventDeltaAxis2, dx);
        user.send(event);
    };
    controller->prepareNew();
    show({700, 430});
    scroll(0, 1);
    scroll(0.5, 0.5);
    EXPECT_TRUE(controller->isAlive());
    scroll(1, 0);
    EXPECT_FALSE(controller->isAlive());
    controller->prepareNew();
    show({700, 430});
    scroll(0, 2);
    EXPECT_TRUE(controller->isAlive());
    EXPECT_EQ(reasons, (std::vector<std::string>{"mouseClick", "keyPress", "scrollWheel"}));

    // Keys belong to the pop-up in keyboard mode; a press while the pointer is on a button is
    // the pointer's own.
    controller->prepareNew();
    controller->doPopupWithButtons(buttons, kLocation, true, nullptr);
    user.typeKey(0);
    EXPECT_TRUE(controller->isAlive());
    buttons[0]->setMouseInsideButton(true);
    user.click(0);
    EXPECT_TRUE(controller->isAlive());
    EXPECT_EQ(reasons.size(), 3u);
}

// Each pop-up is announced to every application; another application's pop-up takes ours away
// at once and without an abort, our own does not.
TEST_F(VXPopupControllerTest, AnotherApplicationsPopupTakesOursAway) {
    int willAppear = 0;
    platform::Observation local = platform::NotificationCenter::defaultCenter().addObserver(
        VXPopupController::kLocalPopupWillAppearNotification, controller.get(),
        [&](const platform::Notification&) { ++willAppear; });
    show({700, 430});
    platform::sim::SimUser::settle();
    EXPECT_TRUE(controller->isAlive());
    EXPECT_EQ(willAppear, 1);
    const std::vector<platform::Notification> posted = session().distributedNotifications().posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, VXPopupController::kPopupWillAppearNotification);
    EXPECT_EQ(posted[0].object, "com.quillfern.Stillpress");

    session().distributedNotifications().postFromApplication("com.quillfern.Stillpress",
                                                             VXPopupController::kPopupWillAppearNotification);
    platform::sim::SimUser::settle();
    EXPECT_TRUE(controller->isAlive());
    session().distributedNotifications().postFromApplication("com.example.Other",
                                                             VXPopupController::kPopupWillAppearNotification);
    platform::sim::SimUser::settle();
    EXPECT_FALSE(controller->isAlive());
    popup.rest(0.02);
    EXPECT_FALSE(controller->popupWindow().isVisible());
    EXPECT_TRUE(reasons.empty());
}

// Once cancelled the controller shows nothing until it is prepared anew.
TEST_F(VXPopupControllerTest, ACancelledControllerWaitsForPrepareNew) {
    show({700, 430});
    controller->cancelPopup();
    controller->cancelPopup(true);
    show({700, 430});
    EXPECT_FALSE(controller->isAlive());
    EXPECT_TRUE(controller->cancelled());
    controller->prepareNew();
    show({700, 430});
    EXPECT_TRUE(controller->isAlive());
    EXPECT_EQ(controller->currentButtons(), buttons);
}

// The button under the pointer is highlighted and active; a click runs its block, blinks it and
// takes the pop-up away.
TEST_F(VXPopupControllerTest, TheButtonUnderThePointerHighlightsAndAClickRunsIt) {
    show({700, 430});
    const Point corner{3, 3};
    EXPECT_FALSE(isHighlight(pixelOf(*buttons[1], corner)));
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    EXPECT_TRUE(buttons[1]->isActiveButton());
    EXPECT_TRUE(controller->isMouseActiveInPopup());
    EXPECT_TRUE(controller->isMouseInPopup());
    EXPECT_TRUE(isHighlight(pixelOf(*buttons[1], corner)));
    EXPECT_FALSE(isHighlight(pixelOf(*buttons[0], corner)));
    popup.rest(0.1);
    EXPECT_NEAR(controller->popupWindow().alphaValue(), 0.9, 1e-6);

    popup.moveTo(PopupSession::middleOf(*buttons[2]));
    EXPECT_FALSE(buttons[1]->isActiveButton());
    EXPECT_TRUE(buttons[2]->isActiveButton());
    session().user().click(0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Drag"}));
    EXPECT_EQ(reasons, (std::vector<std::string>{"actionSelected"}));
    EXPECT_FALSE(controller->isAlive());
    EXPECT_EQ(buttons[2]->flashState(), VXPopupWindowButton::kFlashing);
    EXPECT_EQ(controller->lastClickedButtonFrame().origin.x, controller->popupWindow().frame().minX() + 101);
    popup.rest(0.11);
    EXPECT_EQ(buttons[2]->flashState(), VXPopupWindowButton::kFlashNone);
}

// A button that leaves the pop-up up blinks plain and lights again; a disabled one never lights.
TEST_F(VXPopupControllerTest, ABlinkIsDrawnPlain) {
    auto stays = controller->newButtonWithTitle("Stay", std::nullopt, false, [this] { clicked.push_back("Stay"); });
    buttons.push_back(stays);
    show({700, 430});
    popup.moveTo(PopupSession::middleOf(*stays));
    session().user().click(0);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Stay"}));
    EXPECT_TRUE(controller->isAlive());
    EXPECT_FALSE(isHighlight(pixelOf(*stays, {3, 3})));
    popup.rest(0.11);
    EXPECT_TRUE(isHighlight(pixelOf(*stays, {3, 3})));

    stays->setEnabled(false);
    stays->setFlashState(VXPopupWindowButton::kFlashHighlighted);
    EXPECT_FALSE(isHighlight(pixelOf(*stays, {3, 3})));
}

// In keyboard mode the arrows walk the ring past disabled buttons, Return fires the active
// button and any other key cancels; the pointer leaving a button leaves it active.
TEST_F(VXPopupControllerTest, TheKeyboardWalksTheRing) {
    buttons[1]->setEnabled(false);
    auto key = [](uint16_t code) { return platform::Event::makeKeyboard(nullptr, code, true); };
    controller->doPopupWithButtons(buttons, kLocation, true, nullptr);
    EXPECT_TRUE(controller->popupWindow().keyboardMode());
    EXPECT_EQ(controller->activeButton(), buttons[0].get());
    controller->popupKeyDown(*key(124));
    EXPECT_EQ(controller->activeButton(), buttons[2].get());
    controller->popupKeyDown(*key(38));
    EXPECT_EQ(controller->activeButton(), buttons[0].get());
    controller->popupKeyDown(*key(123));
    EXPECT_EQ(controller->activeButton(), buttons[2].get());
    buttons[2]->mouseExited(platform::Event());
    EXPECT_EQ(controller->activeButton(), buttons[2].get());
    controller->popupKeyDown(*key(36));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Drag"}));
    EXPECT_FALSE(controller->isAlive());
    popup.rest(0.02);
    EXPECT_FALSE(controller->popupWindow().isVisible());

    controller->prepareNew();
    controller->doPopupWithButtons(buttons, kLocation, true, buttons[2].get());
    EXPECT_EQ(controller->activeButton(), buttons[2].get());
    controller->popupKeyDown(*key(53));
    EXPECT_FALSE(controller->isAlive());
    EXPECT_EQ(clicked.size(), 1u);

    // Outside keyboard mode a button the pointer leaves is no longer active.
    controller->prepareNew();
    show({700, 430});
    popup.moveTo(PopupSession::middleOf(*buttons[0]));
    EXPECT_EQ(controller->activeButton(), buttons[0].get());
    popup.moveTo({700, 430});
    EXPECT_EQ(controller->activeButton(), nullptr);
}

// A tip shows after a rest of a second on a button that has one, changes a tenth of a second
// after moving to the next and goes once the pointer leaves the buttons.
TEST_F(VXPopupControllerTest, TipsFollowARest) {
    buttons[1]->setTip("Double");
    buttons[2]->setTip("Drag");
    const VXTipWindow& tip = controller->tipWindow();
    show({700, 430});
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    popup.rest(0.9);
    EXPECT_FALSE(tip.isVisible() && tip.alphaValue() > 0);
    popup.rest(0.2);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_NEAR(tip.alphaValue(), 1, 1e-6);
    EXPECT_EQ(tip.tipView().text(), "Double");

    popup.moveTo(PopupSession::middleOf(*buttons[2]));
    popup.rest(0.12);
    EXPECT_EQ(tip.tipView().text(), "Drag");
    EXPECT_NEAR(tip.alphaValue(), 1, 1e-6);

    popup.moveTo({700, 430});
    popup.rest(0.3);
    EXPECT_NEAR(tip.alphaValue(), 0, 1e-6);
}

// Another application's pop-up takes away only a pop-up that is up: a ready controller shows its
// next pop-up as asked.
TEST_F(VXPopupControllerTest, AnotherApplicationsPopupLeavesAReadyControllerReady) {
    session().distributedNotifications().postFromApplication("com.example.Other",
                                                             VXPopupController::kPopupWillAppearNotification);
    platform::sim::SimUser::settle();
    EXPECT_FALSE(controller->cancelled());
    show({700, 430});
    EXPECT_TRUE(controller->isAlive());
}

// A new row, shown or swapped in while a pop-up is up, is hooked up as the first was; the
// buttons it leaves out keep nothing of the controller, so the pointer left on one of them is
// on no button of the pop-up. An empty row is no pop-up.
TEST_F(VXPopupControllerTest, ANewRowLetsGoOfTheButtonsItLeavesOut) {
    show({700, 430});
    popup.moveTo(PopupSession::middleOf(*buttons[0]));
    ASSERT_TRUE(controller->isMouseActiveInPopup());
    controller->doPopupWithButtons({buttons[2]}, kLocation);
    EXPECT_EQ(buttons[0]->popupButtonDelegate(), nullptr);
    EXPECT_FALSE(buttons[0]->mouseInsideButton());
    EXPECT_FALSE(controller->isMouseActiveInPopup());
    EXPECT_EQ(controller->activeButton(), nullptr);

    controller->replaceButtons({buttons[1], buttons[2]});
    EXPECT_EQ(controller->currentButtons(), (VXPopupController::Buttons{buttons[1], buttons[2]}));
    EXPECT_EQ(buttons[1]->popupButtonDelegate(), controller.get());
    EXPECT_EQ(buttons[1]->nextButton(), buttons[2].get());
    EXPECT_EQ(buttons[2]->nextButton(), buttons[1].get());
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    EXPECT_TRUE(controller->isMouseActiveInPopup());

    controller->replaceButtons({});
    EXPECT_FALSE(controller->isAlive());
    controller->prepareNew();
    controller->doPopupWithButtons({}, kLocation);
    EXPECT_FALSE(controller->isAlive());
    popup.rest(0.4);
    EXPECT_FALSE(controller->popupWindow().isVisible());
}

// Passing over a button without a tip ends the tip: back on a button with one, the tip waits
// the full second again.
TEST_F(VXPopupControllerTest, AButtonWithoutATipEndsTheTip) {
    buttons[1]->setTip("Double");
    const VXTipWindow& tip = controller->tipWindow();
    show({700, 430});
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    popup.rest(1.1);
    ASSERT_NEAR(tip.alphaValue(), 1, 1e-6);
    popup.moveTo(PopupSession::middleOf(*buttons[2]));
    popup.rest(0.5);
    popup.moveTo(PopupSession::middleOf(*buttons[1]));
    popup.rest(0.3);
    EXPECT_NEAR(tip.alphaValue(), 0, 1e-6);
    popup.rest(0.8);
    EXPECT_NEAR(tip.alphaValue(), 1, 1e-6);
}

// Neither Return nor a button tagged to act on an arrow fires a disabled button.
TEST_F(VXPopupControllerTest, TheKeyboardNeverFiresADisabledButton) {
    buttons[1]->setEnabled(false);
    buttons[1]->setTag(101);
    controller->doPopupWithButtons(buttons, kLocation, true, buttons[1].get());
    for (uint16_t code : std::initializer_list<uint16_t>{36, 49, 124})
        controller->popupKeyDown(*platform::Event::makeKeyboard(nullptr, code, true));
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(controller->isAlive());
}

// A button leaving the highlight takes it from nobody else.
TEST_F(VXPopupControllerTest, OnlyTheActiveButtonGivesUpTheHighlight) {
    show({700, 430});
    buttons[0]->setActiveButton(true);
    buttons[1]->setActiveButton(false);
    EXPECT_EQ(controller->activeButton(), buttons[0].get());
    buttons[0]->setActiveButton(false);
    EXPECT_EQ(controller->activeButton(), nullptr);
}

// Buttons the caller keeps after the controller has gone fire nothing and name no delegate.
TEST_F(VXPopupControllerTest, ButtonsOutlivingTheirControllerFireNothing) {
    show({700, 430});
    controller.reset();
    for (const auto& button : buttons) {
        EXPECT_EQ(button->popupButtonDelegate(), nullptr);
        button->sendAction();
    }
    EXPECT_TRUE(clicked.empty());
}
