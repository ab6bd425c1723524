#include "tests/engine/DecisionWorld.h"
#include "tests/support/RowName.h"

#include "VXKit/foundation/VXCursorIdentification.h"
#include "VXKit/foundation/VXGeometry.h"
#include "app/engine/SPScreenEdges.h"
#include "platform/events/EventSystem.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/sim/SimProcessInfo.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Point;
using D = SPClickIntelligence;
using E = SPScreenEdges;
using Step = std::function<void(DecisionWorld&)>;

constexpr platform::EventFlags kFn = platform::kEventFlagMaskSecondaryFn;

// What a dwell comes to, as the click machine asks the decision: the special click (not during a
// drag), the rules, then the finger rule. The name of the click performed, or the refusal's text.
std::string outcomeOfDwell(DecisionWorld& w, Point at) {
    SPClickEvent::Ptr event = w.dwellEvent(at);
    SPClickIntelligence& intel = w.intel();
    SPClick* actual = event->selectedClick();
    if (!w.engine.dragging)
        if (SPClick* special = intel.specialClickWithEvent(*event)) actual = special;
    if (!intel.canClickWithEvent(*event)) return intel.lastBlockReason();
    EXPECT_EQ(intel.lastBlockReason(), D::kNoBlockReason);
    if (intel.wouldOneFingerBlock(w.engine.dragging)) {
        if (!intel.oneFingerBlockShowsPopup(w.engine.dragging)) return intel.lastBlockReason();
        actual = w.engine.clickNamed("Popup");
    }
    return actual->name();
}

platform::Touch touch(uint64_t identity, platform::TouchPhase phase) { return {identity, 1, phase}; }

void set(DecisionWorld& w, const char* key, platform::Value value) { w.session.defaults().setObject(key, value); }

// A window of the program itself, in no application's way.
platform::sim::SimElement& ownWindow(DecisionWorld& w, const char* subrole) {
    auto& own = w.session.accessibility().application(w.session.ownApplication().pid());
    auto& window = own.addWindow("Clicks", platform::Rect(1200, 750, 150, 100), subrole);
    window.addChild("AXStaticText").setFrame(platform::Rect(1210, 760, 60, 16));
    return window;
}

struct Row {
    const char* name;
    Point at;
    const char* outcome;
    Step before = {};  // before the pointer comes to rest
    Step during = {};  // while it rests
};

const Row kRows[] = {
    {"a click in a text area", {300, 300}, "Click"},

    // Corners and edges, judged on the pixel under the pointer in screen coordinates (a flipped
    // row y is the screen row H - 1 - y) with half-open frames; the band reaches past the far edges.
    {"main screen's corner, even on a menu-bar item", {2, 2}, E::kCornerReason.data()},
    {"main screen's top-left pixel", {0, 0}, E::kCornerReason.data()},
    {"main screen's top-right pixel", {1439, 0}, E::kCornerReason.data()},
    {"main screen's last pixel", {1439, 899}, E::kCornerReason.data()},
    {"the sixth row below the top-left corner", {3, 5}, E::kCornerReason.data()},
    {"the seventh row, beside the corner", {3, 6}, "Click"},
    {"secondary screen's corner", {2719, -123}, E::kCornerReason.data()},
    {"secondary screen's top row at its corner", {2719, -124}, E::kCornerReason.data()},
    {"pushed against the secondary screen's far edge", {2720, 300}, E::kEdgeReason.data()},
    {"3 points below the secondary screen's top", {2000, -121}, E::kEdgeReason.data()},
    {"the same place with only one screen",
     {2000, -121},
     "Click",
     [](DecisionWorld& w) { w.session.screens().setFrames({platform::Rect(0, 0, 1440, 900)}); }},
    {"menu-bar item in the top band", {50, 1}, "Click"},
    {"bottom band of the main screen", {300, 899}, E::kEdgeReason.data()},
    {"the second row from the bottom", {300, 898}, E::kEdgeReason.data()},
    {"the third row from the bottom", {300, 897}, "Click"},
    {"the fourth row from the top", {300, 3}, E::kEdgeReason.data()},
    {"the fifth row from the top", {300, 4}, "Click"},
    {"edges do not count while dragging", {300, 899}, "Click", [](DecisionWorld& w) { w.engine.dragging = true; }},
    {"unless asked to while dragging",
     {300, 899},
     E::kEdgeReason.data(),
     [](DecisionWorld& w) {
         w.engine.dragging = true;
         set(w, "AvoidEdgesWhenDragging", true);
     }},

    // Menus.
    {"disabled menu item", {150, 30}, D::kMenuReason.data()},
    {"enabled menu item", {150, 52}, "Click"},
    {"item of an open submenu", {150, 74}, D::kMenuReason.data()},
    {"title of an open menu", {100, 10}, D::kMenuReason.data()},
    {"disabled menu-bar item", {150, 10}, "Click"},
    {"selected outline row with children is no menu", {300, 400}, "Click"},

    // What happened during the dwell.
    {"scroll wheel", {300, 300}, D::kScrollReason.data(), {}, [](DecisionWorld& w) { w.user().scroll(2); }},
    {"two-finger gesture",
     {300, 300},
     D::kGestureReason.data(),
     {},
     [](DecisionWorld& w) {
         w.user().gesture({touch(1, platform::kTouchPhaseBegan), touch(2, platform::kTouchPhaseBegan)});
     }},
    {"active application changed",
     {300, 300},
     D::kActiveAppChangedReason.data(),
     {},
     [](DecisionWorld& w) { w.session.workspace().activate(400); }},
    {"pen in proximity with the tablet not enabled",
     {300, 300},
     D::kTabletReason.data(),
     {},
     [](DecisionWorld& w) {
         set(w, "EnableTablet", false);
         w.user().tabletProximity(true);
     }},
    {"pointer moved by a pointer-moving application",
     {300, 300},
     "Mouse was moved by com.example.Viewer",
     [](DecisionWorld& w) { set(w, "MouseMovingApps", platform::Value::array({"com.example.Viewer"})); },
     [](DecisionWorld& w) {
         auto moved = platform::Event::makeMouse(nullptr, platform::kEventMouseMoved, {300, 300}, 0);
         w.session.events().postAs(400, platform::EventTapLocation::Session, moved);
         w.user().settle();
     }},

    // A finger on the trackpad.
    {"finger resting, rule 0",
     {300, 300},
     "Click",
     {},
     [](DecisionWorld& w) { w.user().gesture({touch(1, platform::kTouchPhaseBegan)}); }},
    {"finger resting, rule 1",
     {300, 300},
     D::kFingerDownReason.data(),
     {},
     [](DecisionWorld& w) {
         set(w, "PreventClickWhenOneFingerOnPad", 1);
         w.user().gesture({touch(1, platform::kTouchPhaseBegan)});
     }},
    {"finger resting, rule 2 shows the pop-up",
     {300, 300},
     "Popup",
     {},
     [](DecisionWorld& w) {
         set(w, "PreventClickWhenOneFingerOnPad", 2);
         w.user().gesture({touch(1, platform::kTouchPhaseBegan)});
     }},
    {"finger resting on a drop: cancelled, never the pop-up",
     {300, 300},
     D::kFingerDownReason.data(),
     {},
     [](DecisionWorld& w) {
         w.engine.dragging = true;
         set(w, "PreventClickWhenOneFingerOnPad", 2);
         set(w, "PreventDragReleaseWhenOneFingerOnPad", 1);
         w.user().gesture({touch(1, platform::kTouchPhaseBegan)});
     }},
    {"finger lifted, rule 3",
     {300, 300},
     D::kFingerLiftedReason.data(),
     {},
     [](DecisionWorld& w) {
         set(w, "PreventClickWhenOneFingerOnPad", 3);
         w.user().gesture({touch(1, platform::kTouchPhaseBegan)});
         w.user().gesture({touch(1, platform::kTouchPhaseEnded)});
     }},

    // Applications that do not answer, and the application list.
    {"hit test not answered", {1100, 660}, D::kBusyReason.data()},
    {"stalls after answering the hit test", {970, 670}, D::kBusyReason.data()},
    {"refuses the accessibility interface, no list", {1250, 580}, "Click"},
    {"refuses, but its window is on the block list",
     {1250, 580},
     D::kApplicationReason.data(),
     [](DecisionWorld& w) { w.setApplicationList({DecisionWorld::entry("com.example.Refuser")}); }},
    {"block list, listed application",
     {1100, 300},
     D::kApplicationReason.data(),
     [](DecisionWorld& w) { w.setApplicationList({DecisionWorld::entry("COM.EXAMPLE.VIEWER")}); }},
    {"block list, malformed entries skipped",
     {300, 300},
     "Click",
     [](DecisionWorld& w) {
         w.setApplicationList({"com.example.Editor", platform::Dictionary{{"bundleId", 7}}, platform::Dictionary{},
                               DecisionWorld::entry("com.example.Viewer")});
     }},
    {"allow list, listed application",
     {300, 300},
     "Click",
     [](DecisionWorld& w) {
         set(w, "ApplicationFilterType", 1);
         w.setApplicationList({DecisionWorld::entry("com.example.Editor")});
     }},
    {"allow list, listed application while an unlisted one is active",
     {1100, 300},
     D::kApplicationReason.data(),
     [](DecisionWorld& w) {
         set(w, "ApplicationFilterType", 1);
         w.setApplicationList({DecisionWorld::entry("com.example.Viewer")});
     }},
    {"allow list, application without a bundle identifier",
     {1000, 580},
     D::kApplicationReason.data(),
     [](DecisionWorld& w) {
         set(w, "ApplicationFilterType", 1);
         w.setApplicationList({DecisionWorld::entry("com.example.Editor")});
     }},
    {"allow list blocking all, with the program's own application in front",
     {300, 300},
     "Click",
     [](DecisionWorld& w) {
         set(w, "ApplicationFilterType", 1);
         set(w, "ApplicationFilterBlockAll", true);
         w.setApplicationList({DecisionWorld::entry("com.example.Editor")});
         w.session.workspace().activate(w.session.ownApplication().pid());
     }},
    {"allow list, the program's own window in the interface tree",
     {1300, 800},
     "Click",
     [](DecisionWorld& w) {
         ownWindow(w, "AXStandardWindow");
         set(w, "ApplicationFilterType", 1);
         set(w, "ApplicationFilterBlockAll", false);
         w.setApplicationList({DecisionWorld::entry("com.example.Viewer")});
     }},

    // Special clicks: the pop-up and automatic drags.
    {"fn held", {1250, 580}, "Popup", [](DecisionWorld& w) { w.engine.keysDown = kFn; }},
    {"fn held, ignored",
     {300, 300},
     "Click",
     [](DecisionWorld& w) {
         w.engine.keysDown = kFn;
         set(w, "IgnoreFnKey", true);
     }},
    {"resize cursor",
     {300, 300},
     "Auto-Drag",
     [](DecisionWorld& w) { w.session.setCurrentCursor(stillpress::testing::cursorNamed("resizeLeftRight")); }},
    {"cursor that cannot be read",
     {300, 300},
     "Click",
     [](DecisionWorld& w) { w.session.setCurrentCursor(stillpress::testing::cursorNamed("unreadable")); }},
    {"grow area", {690, 490}, "Auto-Drag"},
    {"scroll bar", {607, 400}, "Auto-Drag"},
    {"value indicator", {607, 220}, "Auto-Drag"},
    {"no automatic drag with No-Click selected",
     {690, 490},
     "No-Click",
     [](DecisionWorld& w) { w.engine.selected = w.engine.clickNamed("No-Click"); }},
    {"no automatic drag with Click chosen while No-Click is the default",
     {690, 490},
     "Click",
     [](DecisionWorld& w) { set(w, "DefaultClick", 1); }},
    {"no automatic drag with another click selected",
     {690, 490},
     "Double-Click",
     [](DecisionWorld& w) { w.engine.selected = w.engine.clickNamed("Double-Click"); }},
    {"no automatic drag with a latched modifier",
     {690, 490},
     "Click",
     [](DecisionWorld& w) { w.engine.locked = true; }},
    {"no automatic drag when switched off", {690, 490}, "Click", [](DecisionWorld& w) { set(w, "AutoDragOn", false); }},
    {"title strip beside the buttons", {300, 115}, "Auto-Drag"},
    {"title text", {400, 118}, "Auto-Drag"},
    {"close button", {115, 118}, "Click"},
    {"zoom button", {155, 118}, "Click"},
    {"toolbar", {390, 150}, "Auto-Drag"},
    {"group in a toolbar", {405, 150}, "Auto-Drag"},
    {"text field in a toolbar", {500, 150}, "Click"},
    {"group around a browser's address field",
     {1010, 445},
     "Click",
     [](DecisionWorld& w) { w.session.workspace().activate(310); }},
    {"tab group", {300, 180}, "Click"},
    {"floating window's strip", {800, 110}, "Auto-Drag"},
    {"dialog's strip", {800, 310}, "Auto-Drag"},
    {"strip of a window of unknown subrole that is not main", {800, 510}, "Click"},
    {"close button 50 points below the top", {200, 565}, "Click"},
    {"strip of an application that is not frontmost", {1100, 115}, "Click"},
    {"the same when inactive windows may be dragged",
     {1100, 115},
     "Auto-Drag",
     [](DecisionWorld& w) { set(w, "DragInactiveWindows", true); }},
    {"the program's own system floating window, not frontmost",
     {1300, 800},
     "Auto-Drag",
     [](DecisionWorld& w) { ownWindow(w, "AXSystemFloatingWindow"); }},
    {"resize grip on an old system",
     {300, 300},
     "Auto-Drag",
     [](DecisionWorld& w) {
         w.session.processInfo().setAppKitVersionNumber(1038.2);
         w.gripTest = [](Point p) { return p == Point{300, 300}; };
     }},
    {"no grip test on newer systems",
     {300, 300},
     "Click",
     [](DecisionWorld& w) { w.gripTest = [](Point) { return true; }; }},
};

class SPClickIntelligenceDwell : public ::testing::TestWithParam<Row> {};

TEST_P(SPClickIntelligenceDwell, ADwellComesToAClickARefusalOrASpecialClick) {
    const Row& row = GetParam();
    DecisionWorld w;
    if (row.before) row.before(w);
    w.restAt(row.at);
    if (row.during) row.during(w);
    EXPECT_EQ(outcomeOfDwell(w, row.at), row.outcome);
}
INSTANTIATE_TEST_SUITE_P(, SPClickIntelligenceDwell, ::testing::ValuesIn(kRows), rowsNamedBy(&Row::name));

struct QuickDragCase {
    const char* name;
    Point at;
    bool canQuickDrag;
    Step setup = {};
};
const QuickDragCase kQuickDragCases[] = {
    {"text in the frontmost main window", {300, 300}, true},
    {"a button", {120, 150}, false},
    {"a floating window", {800, 200}, true},
    {"a window of unknown subrole", {800, 600}, true},
    {"a standard window that is not main", {200, 650}, false},
    {"an application that is not frontmost", {1100, 300}, false},
    {"no element", {1100, 660}, false},
    {"a latched modifier", {300, 300}, false, [](DecisionWorld& w) { w.engine.locked = true; }},
    {"quick drags off", {300, 300}, false, [](DecisionWorld& w) { set(w, "QuickDragOn", false); }},
};

class SPClickIntelligenceQuickDrag : public ::testing::TestWithParam<QuickDragCase> {};

TEST_P(SPClickIntelligenceQuickDrag, QuickDragsOnlyWhereDraggingIsMeant) {
    const QuickDragCase& c = GetParam();
    DecisionWorld w;
    set(w, "QuickDragOn", true);
    if (c.setup) c.setup(w);
    EXPECT_EQ(w.intel().canQuickDragWithEvent(*w.dwellEvent(c.at)), c.canQuickDrag);
}
INSTANTIATE_TEST_SUITE_P(, SPClickIntelligenceQuickDrag, ::testing::ValuesIn(kQuickDragCases),
                         rowsNamedBy(&QuickDragCase::name));

struct BlockCase {
    const char* what;
    int filterType;
    bool blockAll;
    std::vector<platform::Value> list;
    bool blocked;
};
const BlockCase kBlockCases[] = {
    {"an empty allow list lets everything through", 1, true, {}, false},
    {"allow list without the active application", 1, true, {DecisionWorld::entry("com.example.Viewer")}, true},
    {"allow list with the active application", 1, true, {DecisionWorld::entry("com.example.Editor")}, false},
    {"block list with the active application", 0, true, {DecisionWorld::entry("com.example.Editor")}, true},
    {"block list with it, not blocking all", 0, false, {DecisionWorld::entry("com.example.Editor")}, false},
};

class SPClickIntelligenceBlocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SPClickIntelligenceBlocking, TheActiveApplicationIsBlockedOnlyByANonEmptyList) {
    const BlockCase& c = GetParam();
    DecisionWorld w;
    set(w, "ApplicationFilterType", c.filterType);
    set(w, "ApplicationFilterBlockAll", c.blockAll);
    w.intel();
    w.setApplicationList(c.list);  // the decision follows the setting
    EXPECT_EQ(w.intel().activeAppIsBlocked(), c.blocked);
    // The program's own application in front is never blocked.
    w.session.workspace().activate(w.session.ownApplication().pid());
    EXPECT_FALSE(w.intel().activeAppIsBlocked());
}
INSTANTIATE_TEST_SUITE_P(, SPClickIntelligenceBlocking, ::testing::ValuesIn(kBlockCases),
                         rowsNamedBy(&BlockCase::what));

// The program's own windows have no interface tree of their own: the hit test finds the window
// of whatever application lies beneath them, or the menu bar under the status item. The window
// server and the status bar tell that they are the program's, and no application rule refuses
// them, even with the application in front blocked.
TEST(SPClickIntelligenceTest, TheProgramsOwnWindowsAndStatusItemPassTheApplicationRules) {
    DecisionWorld w;
    set(w, "ApplicationFilterType", 0);
    set(w, "ApplicationFilterBlockAll", true);
    w.setApplicationList({DecisionWorld::entry("com.example.Editor")});
    auto dwellAt = [&w](Point at) {
        w.restAt(at);
        return outcomeOfDwell(w, at);
    };
    ASSERT_EQ(dwellAt({300, 300}), D::kApplicationReason);

    platform::Window preferences(VXFlipRect(platform::Rect(250, 250, 200, 150)));
    preferences.orderFront();
    const std::shared_ptr<platform::StatusItem> item = platform::StatusBar::system().statusItemWithLength(21);
    const platform::Rect itemFrame = platform::StatusBar::system().frameOfItem(*item);
    const struct {
        const char* what;
        Point at;
        std::string outcome;
    } places[] = {
        {"the program's window over the blocked application's", {300, 300}, "Click"},
        {"beside it, the blocked application", {500, 300}, std::string(D::kApplicationReason)},
        {"the status item", VXFlipPoint({itemFrame.midX(), itemFrame.midY()}), "Click"},
    };
    for (const auto& place : places) EXPECT_EQ(dwellAt(place.at), place.outcome) << place.what;
    platform::StatusBar::system().removeStatusItem(*item);
}

TEST(SPClickIntelligenceTest, ResizeCursorsAreTheSystemsAndTheConfiguredButNeverZero) {
    DecisionWorld w;
    set(w, "ResizeCursorsSFH", platform::Value::array({0, 12345, "text", -1}));
    const std::set<uint32_t>& resizers = w.intel().resizers();
    EXPECT_EQ(resizers.count(0), 0u);
    EXPECT_EQ(resizers.count(12345), 1u);
    EXPECT_EQ(resizers.count(VXCursorIdentification::superFastHash(&platform::Cursor::resizeUpDownCursor())), 1u);
    EXPECT_EQ(resizers.count(VXCursorIdentification::superFastHash(&platform::Cursor::arrowCursor())), 0u);
}

}  // namespace
