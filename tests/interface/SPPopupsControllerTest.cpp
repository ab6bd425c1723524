#include "app/interface/SPPopupsController.h"

#include "app/interface/SPApplicationMain.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSyntheticEvents.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "app/engine/SPEngineObserver.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/SnapshotPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using Lines = std::vector<std::string>;

namespace {

constexpr platform::EventFlags kFn = platform::kEventFlagMaskSecondaryFn;
// Where the user asks for the pop-up (flipped), and that place on the screen (y up).
constexpr Point kPlace{500, 400};
constexpr Point kPlaceOnScreen{500, 500};

// What the transcript would be told of the pop-up.
struct PopupLog final : SPEngineObserver {
    Lines lines;
    platform::ServiceInstallation<SPEngineObserver> installation{*this};
    void engineWillPostClick(std::string_view) override {}
    void engineDidRefuseClick(std::string_view name, std::string_view reason) override {
        lines.push_back("refused " + std::string(name) + ": " + std::string(reason));
    }
    void engineDidShowSymbol(std::string_view) override {}
    void popupDidAppear(const std::vector<std::string>& names, Point at) override {
        std::string line = "shown";
        for (const std::string& name : names) line += " " + name;
        char where[48];
        std::snprintf(where, sizeof where, " at (%g,%g)", at.x, at.y);
        lines.push_back(line + where);
    }
    void popupDidChoose(std::string_view name) override { lines.push_back("chose " + std::string(name)); }
    void popupDidGo(std::string_view reason) override { lines.push_back("gone " + std::string(reason)); }
};

// The program's pop-up click menu on the whole engine, as the application registers it, with
// the application's pop-up look.
struct MenuFactory {
    MenuFactory() {
        VXPopupWindow::resetClassStyle();
        VXPopupWindowButton::setLegacyMode(true);
        SPRegisterApplicationClasses();
    }
    ~MenuFactory() {
        SPPopupClickMenu::setFactory({});
        VXPopupWindow::resetClassStyle();
        VXPopupWindowButton::setLegacyMode(false);
    }
};

struct PopupMenuWorld {
    explicit PopupMenuWorld(const platform::Dictionary& settings = {}) : w(true, true, settings) {}

    SPPopupsController& menu() { return dynamic_cast<SPPopupsController&>(w.engine().popupsController()); }
    // fn tapped with the pointer at the place; the pop-up is up once the main loop has run.
    void askAt(Point flipped = kPlace) {
        w.moveTo(flipped);
        w.user().tapModifier(kFn);
        w.user().rest(0.05);
    }
    // The middle of the row's button for the click (flipped).
    Point buttonFor(const std::string& title) {
        for (const auto& button : menu().currentButtons())
            if (button->title() == title) {
                const platform::Rect f = button->frame();
                const Point origin = button->window()->frame().origin;
                return VXFlipPoint({origin.x + f.midX(), origin.y + f.midY()});
            }
        ADD_FAILURE() << "no button " << title;
        return {};
    }
    Lines titles() {
        Lines names;
        for (const auto& button : menu().currentButtons()) names.push_back(button->title());
        return names;
    }
    // The mouse moves the program posted that the editor received.
    Lines ownMoves() {
        Lines lines;
        for (const auto& e : w.world.events().receivedBy(w.editor.pid()))
            if (e->type() == platform::kEventMouseMoved && VXIsOwnEvent(*e))
                lines.push_back(std::to_string(int(e->location().x)) + "," + std::to_string(int(e->location().y)));
        return lines;
    }

    MenuFactory factory;
    PopupLog log;
    EngineWorld w;
};

const Lines kDefaultRow{"Click", "Double Click", "Triple Click", "Drag", "Held Drag"};

}  // namespace

// fn shows the default row above the place; a rest on a button makes that click at the place
// the pop-up was asked for, not where the button is; the override is off again.
TEST(SPPopupsController, ADwellOnAButtonClicksWhereThePopupWasAskedFor) {
    PopupMenuWorld p;
    p.askAt();
    ASSERT_TRUE(p.menu().isAlive());
    EXPECT_TRUE(VXPointerOverrideIsActive());
    EXPECT_EQ(p.titles(), kDefaultRow);
    const platform::Rect frame = p.menu().popupWindow().frame();
    EXPECT_EQ(frame.minY(), kPlaceOnScreen.y + 1);
    EXPECT_EQ(p.menu().popupWindow().nubPosition(), VXNubPositionBottom);

    p.w.dwellAt(p.buttonFor("Double Click"));
    EXPECT_EQ(p.w.buttons(), (Lines{"down1 (500,400)", "up1 (500,400)", "down2 (500,400)", "up2 (500,400)"}));
    EXPECT_FALSE(p.menu().isAlive());
    EXPECT_FALSE(VXPointerOverrideIsActive());
    EXPECT_EQ(p.log.lines,
              (Lines{"shown Click Double-Click Triple-Click Drag HeldDrag at (500,400)", "chose Double-Click"}));
}

// The user's own click, pressed and released on a button, makes the button's click at the place;
// neither the press nor the release reaches the application under the pop-up.
TEST(SPPopupsController, AClickOnAButtonMakesItsClick) {
    PopupMenuWorld p;
    p.askAt();
    p.w.moveTo(p.buttonFor("Click"));
    p.w.user().click(0);
    p.w.finish();
    EXPECT_EQ(p.w.buttons(), (Lines{"down1 (500,400)", "up1 (500,400)"}));
    EXPECT_FALSE(p.menu().isAlive());
}

// The row follows the modifiers held when the pop-up is asked for, Control before Option before
// Shift before Command, else the modifier chosen beforehand, latched too (as fn's tap unlatches
// it, a rest with fn held keeps it latched), but not one locked with the click.
TEST(SPPopupsController, TheModifiersChooseTheRow) {
    struct Case {
        const char* name;
        std::vector<platform::EventFlags> held;
        const char* chosen;
        bool latched;
        Lines row;
        bool byRest = false;
        bool clickLocked = false;
    };
    using platform::kEventFlagMaskAlternate;
    using platform::kEventFlagMaskCommand;
    using platform::kEventFlagMaskControl;
    using platform::kEventFlagMaskShift;
    const Case cases[] = {
        {"nothing", {}, nullptr, false, kDefaultRow},
        {"control and shift",
         {kEventFlagMaskControl, kEventFlagMaskShift},
         nullptr,
         false,
         {"Control Click", "Control Drag", "Click"}},
        {"option and command",
         {kEventFlagMaskAlternate, kEventFlagMaskCommand},
         nullptr,
         false,
         {"Option Click", "Option Drag", "Click"}},
        {"command", {kEventFlagMaskCommand}, nullptr, false, {"Command Click", "Command Drag", "Click"}},
        {"shift chosen", {}, "ToggleShift", false, {"Shift Click", "Shift Drag", "Click"}},
        {"shift chosen, a rest with fn", {}, "ToggleShift", false, {"Shift Click", "Shift Drag", "Click"}, true},
        {"shift chosen and latched, a rest with fn",
         {},
         "ToggleShift",
         true,
         {"Shift Click", "Shift Drag", "Click"},
         true},
        {"shift chosen with the click locked, a rest with fn", {}, "ToggleShift", false, kDefaultRow, true, true},
    };
    PopupMenuWorld p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clickLocked) p.w.engine().setLockCurrentClick(true);
        if (c.chosen) p.w.select(c.chosen);
        if (c.latched) p.w.engine().setLockModifier(true);
        for (platform::EventFlags flag : c.held) p.w.user().holdModifier(flag);
        if (c.byRest) {
            p.w.moveTo({kPlace.x + 50, kPlace.y});
            p.w.user().holdModifier(kFn);
            p.w.dwellAt(kPlace);
            p.w.user().releaseModifier(kFn);
        } else {
            p.askAt();
        }
        EXPECT_EQ(p.titles(), c.row);
        for (platform::EventFlags flag : c.held) p.w.user().releaseModifier(flag);
        p.w.user().rest(0.1);
        EXPECT_EQ(p.w.engine().modifierController().flags(), 0u) << "the pop-up takes the chosen modifier";
        p.w.engine().setLockModifier(false);
        p.w.engine().setLockCurrentClick(false);
        p.menu().cancelPopup();
        EXPECT_EQ(p.menu().buttonSet(), SPPopupsController::kDefaultSet);
    }
}

// Leaving the pop-up takes it away half a second later; the override ends with one move posted,
// to where the pointer is, and nothing is clicked.
TEST(SPPopupsController, LeavingThePopupCancelsIt) {
    PopupMenuWorld p({{"DwellTimeSeconds", 2.0}});
    p.askAt();
    p.w.user().moveTo({800, 700});
    p.w.user().rest(0.6);
    EXPECT_FALSE(p.menu().isAlive());
    EXPECT_FALSE(VXPointerOverrideIsActive());
    EXPECT_EQ(p.ownMoves(), (Lines{"800,700"}));
    EXPECT_TRUE(p.w.buttons().empty());
    EXPECT_EQ(p.log.lines.back(), "gone mouseAway");
}

// A press that misses the buttons belongs to whatever lies under it, and so does its release;
// only a press the pop-up took makes its release fire a button.
TEST(SPPopupsController, APressPassedOnIsReleasedWhereItWent) {
    PopupMenuWorld p({{"DwellTimeSeconds", 5.0}});
    p.askAt();
    const Point beside{kPlace.x, kPlace.y + 20};
    p.w.moveTo(beside);
    p.w.user().click(0);
    p.w.user().rest(0.1);
    EXPECT_EQ(p.w.buttons(), (Lines{"down1 (500,420)", "up1 (500,420)"}));
    p.w.user().press(0);
    p.w.moveTo(p.buttonFor("Drag"));
    p.w.user().release(0);
    p.w.user().rest(0.1);
    EXPECT_TRUE(p.menu().isAlive()) << "a release whose press went elsewhere fires nothing";
}

// Rows from the user's lists: a click listed twice is one button, a click without a display
// name is titled by its name, a name the click table does not know makes a button that does
// nothing.
TEST(SPPopupsController, TheUsersListsExtendTheRows) {
    PopupMenuWorld p(
        {{"AvailablePopupsClicks", platform::Value::array({"Triple-Click-With-Copy", "Nonsense", "Click"})},
         {"DefaultPopupsClicks", platform::Value::array({"Click", "Triple-Click-With-Copy", "Nonsense"})}});
    p.askAt();
    EXPECT_EQ(p.titles(), (Lines{"Click", "Double Click", "Triple Click", "Drag", "Held Drag", "Triple-Click-With-Copy",
                                 "Nonsense"}));
    double width = 2;  // the classic row's inset
    for (const auto& button : p.menu().currentButtons()) width += button->frame().width();
    EXPECT_EQ(p.menu().popupWindow().boxSize().width, width);

    p.w.moveTo(p.buttonFor("Nonsense"));
    p.w.user().click(0);
    p.w.finish();
    EXPECT_FALSE(p.menu().isAlive());
    EXPECT_TRUE(p.w.buttons().empty());
}

// Another row chosen while the pop-up is up replaces the buttons at the same place, hooked up
// as the first were: a rest on one of them makes its click. Chosen while no pop-up is up, it
// shows nothing.
TEST(SPPopupsController, AnotherRowWhileUpIsUsedLikeTheFirst) {
    PopupMenuWorld p;
    p.menu().setButtonSet(SPPopupsController::kOptionSet);
    EXPECT_FALSE(p.menu().popupWindow().isVisible());
    p.menu().setButtonSet(SPPopupsController::kDefaultSet);
    p.askAt();
    const platform::Point location = p.menu().popupWindow().nubLocation();
    p.menu().setButtonSet(SPPopupsController::kOptionSet);
    EXPECT_EQ(p.titles(), (Lines{"Option Click", "Option Drag", "Click"}));
    EXPECT_EQ(p.menu().popupWindow().nubLocation(), location);
    p.w.dwellAt(p.buttonFor("Option Click"));
    EXPECT_EQ(p.w.buttons(), (Lines{"down1 (500,400) opt", "up1 (500,400) opt"}));
}

// A second request (a rest with fn held) while the pointer is away from the buttons moves the
// pop-up to the new place.
TEST(SPPopupsController, ASecondRequestMovesThePopup) {
    PopupMenuWorld p;
    p.askAt();
    p.w.user().holdModifier(kFn);
    p.w.dwellAt({520, 430});
    p.w.user().releaseModifier(kFn);
    ASSERT_TRUE(p.menu().isAlive());
    EXPECT_EQ(p.menu().popupWindow().nubLocation(), (Point{520, 470}));
    EXPECT_TRUE(VXPointerOverrideIsActive());
}

// The picture of the row asked for near the top of the screen: it hangs below the place, the nub
// on top, the pointer's button highlighted. Written to the run's pictures folder, or to the
// folder STILLPRESS_SNAPSHOT_DIR names:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests
//   --gtest_filter='SPPopupsControllerSnapshot*'
TEST(SPPopupsControllerSnapshot, NearTheTopTheRowHangsBelow) {
    PopupMenuWorld p({{"DwellTimeSeconds", 5.0}});
    const Point place{900, 34};
    p.askAt(place);
    ASSERT_TRUE(p.menu().isAlive());
    const VXPopupWindow& window = p.menu().popupWindow();
    EXPECT_EQ(window.nubPosition(), VXNubPositionTop);
    EXPECT_EQ(window.frame().maxY(), 900 - place.y - 1);
    const Point onDrag = p.buttonFor("Drag");
    p.w.moveTo(onDrag);
    p.w.user().rest(0.2);

    platform::sim::SimWindowServer& server = p.w.world.session.windowServer();
    const Point corner = VXFlipPoint({onDrag.x - 10, onDrag.y - 8});
    EXPECT_GT(server.composite(platform::Rect(corner, {1, 1})).colorAt(0, 0).blue, 0.6)
        << "the button under the pointer is highlighted";
    SPWriteSnapshotPicture(server, window.frame().insetBy(-24, -24), "popup-menu-top");
}
