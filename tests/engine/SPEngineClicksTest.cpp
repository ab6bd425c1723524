#include "tests/engine/EngineWorld.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;
using Step = std::function<void(EngineWorld&)>;
using platform::Point;

constexpr uint16_t kEscape = 53;
constexpr Point kA{300, 240};
constexpr Point kB{420, 300};

Step choose(const char* name) {
    return [name](EngineWorld& w) { w.select(name); };
}
Step tap(platform::EventFlags flag) {
    return [flag](EngineWorld& w) {
        w.user().tapModifier(flag);
        w.user().rest(0.05);
    };
}
Step dwell(Point at) {
    return [at](EngineWorld& w) { w.dwellAt(at); };
}
Step escapeWhileResting(Point at) {
    return [at](EngineWorld& w) {
        w.moveTo(at);
        w.user().rest(0.2);
        w.user().typeKey(kEscape);
        w.user().rest(1.0);
        w.finish();
    };
}

Step restAt(Point at) {
    return [at](EngineWorld& w) {
        w.moveTo(at);
        w.user().rest(0.3);
    };
}
Step byShortcut(const char* name) {
    return [name](EngineWorld& w) { w.engine().entryNamed(name)->performTriggeredActionFromKeyboard(); };
}

struct Row {
    const char* name;
    std::vector<Step> steps;
    Lines buttons;
    Lines keys = {};
};

const platform::EventFlags kShift = platform::kEventFlagMaskShift;
const platform::EventFlags kControl = platform::kEventFlagMaskControl;
const platform::EventFlags kOption = platform::kEventFlagMaskAlternate;
const platform::EventFlags kCommand = platform::kEventFlagMaskCommand;

const Row kChosenClicks[] = {
    {"double click",
     {choose("Double-Click"), dwell(kA)},
     {"down1 (300,240)", "up1 (300,240)", "down2 (300,240)", "up2 (300,240)"}},
    {"triple click",
     {choose("Triple-Click"), dwell(kA)},
     {"down1 (300,240)", "up1 (300,240)", "down2 (300,240)", "up2 (300,240)", "down3 (300,240)", "up3 (300,240)"}},
    {"drag, dropped by the next dwell", {choose("Drag"), dwell(kA), dwell(kB)}, {"down1 (300,240)", "up0 (420,300)"}},
    {"the selection returns to the default after one use",
     {choose("Double-Click"), dwell(kA), dwell(kB)},
     {"down1 (300,240)", "up1 (300,240)", "down2 (300,240)", "up2 (300,240)", "down1 (420,300)", "up1 (420,300)"}},
    {"the lock keeps the click selected",
     {choose("Double-Click"), choose("Lock"), dwell(kA), dwell(kB)},
     {"down1 (300,240)", "up1 (300,240)", "down2 (300,240)", "up2 (300,240)", "down1 (420,300)", "up1 (420,300)",
      "down2 (420,300)", "up2 (420,300)"}},
    {"shift by a quick tap, for one click",
     {tap(kShift), dwell(kA), dwell(kB)},
     {"down1 (300,240) shift", "up1 (300,240) shift", "down1 (420,300)", "up1 (420,300)"}},
    {"control by a quick tap", {tap(kControl), dwell(kA)}, {"down1 (300,240) ctrl", "up1 (300,240) ctrl"}},
    {"option by a quick tap", {tap(kOption), dwell(kA)}, {"down1 (300,240) opt", "up1 (300,240) opt"}},
    {"command by a quick tap", {tap(kCommand), dwell(kA)}, {"down1 (300,240) cmd", "up1 (300,240) cmd"}},
    {"a second tap latches the modifier",
     {tap(kShift), tap(kShift), dwell(kA), dwell(kB)},
     {"down1 (300,240) shift", "up1 (300,240) shift", "down1 (420,300) shift", "up1 (420,300) shift"}},
    {"Escape while resting cancels the coming click",
     {escapeWhileResting(kA), dwell(kB)},
     {"down1 (420,300)", "up1 (420,300)"}},
    {"Escape clears a chosen modifier",
     {tap(kShift), escapeWhileResting(kA), dwell(kB)},
     {"down1 (420,300)", "up1 (420,300)"}},
    {"copy after the click",
     {choose("Click-With-Copy"), dwell(kA)},
     {"down1 (300,240)", "up1 (300,240)"},
     {"key 8 cmd"}},
    {"cut after a double click",
     {choose("Double-Click-With-Cut"), dwell(kA)},
     {"down1 (300,240)", "up1 (300,240)", "down2 (300,240)", "up2 (300,240)"},
     {"key 7 cmd"}},
    {"paste after the drop, not after the press",
     {choose("Drag-With-Paste"), dwell(kA), dwell(kB)},
     {"down1 (300,240)", "up0 (420,300)"},
     {"key 9 cmd"}},
    // A release or mouse-up with nothing pressed posts nothing; a modifier's release still
    // gives the selected click its modifier.
    {"a release chosen with no drag", {choose("Release"), dwell(kA)}, {}},
    {"a mouse-up chosen with no drag", {choose("Mouse-Up"), dwell(kA)}, {}},
    {"a release by its shortcut with no drag", {restAt(kA), byShortcut("Release")}, {}},
    {"Control-Release by its shortcut with no drag: a Control click",
     {restAt(kA), byShortcut("Control-Release")},
     {"down1 (300,240) ctrl", "up1 (300,240) ctrl"}},
};

class SPEngineChosenClick : public ::testing::TestWithParam<Row> {};

TEST_P(SPEngineChosenClick, EachChosenClickReachesTheApplicationAsItsPressesAndReleases) {
    const Row& row = GetParam();
    EngineWorld w;
    for (const Step& step : row.steps) step(w);
    w.finish();
    EXPECT_EQ(w.buttons(), row.buttons);
    EXPECT_EQ(w.keys(), row.keys);
    EXPECT_TRUE(w.editor.received().buttonsHeld().empty());
}
INSTANTIATE_TEST_SUITE_P(, SPEngineChosenClick, ::testing::ValuesIn(kChosenClicks), rowsNamedBy(&Row::name));

TEST(SPEngineClicks, WithNoClickAsTheDefaultOnlyAChosenClickIsMade) {
    EngineWorld w;
    EngineWorld::defaults().setInteger("DefaultClick", 1);
    EXPECT_EQ(w.selected(), "No-Click");
    w.dwellAt(kA);
    EXPECT_TRUE(w.buttons().empty());
    w.select("Click");
    w.dwellAt(kB);
    w.dwellAt(kA);
    EXPECT_EQ(w.buttons(), (Lines{"down1 (420,300)", "up1 (420,300)"}));
    EXPECT_EQ(w.selected(), "No-Click");
    // Back to the click default: the default click is selected again; a chosen one would stay.
    EngineWorld::defaults().setInteger("DefaultClick", 0);
    EXPECT_EQ(w.selected(), "Click");
    w.select("Double-Click");
    EngineWorld::defaults().setInteger("DefaultClick", 0);
    EXPECT_EQ(w.selected(), "Double-Click");
}

struct End {
    const char* name;
    Step end;
    Lines buttons;
};
const End kHeldDragEnds[] = {
    // The press acts at once, so the release goes out while fn is still held.
    {"fn", tap(platform::kEventFlagMaskSecondaryFn), {"down1 (300,240)", "up0 (420,300) fn"}},
    {"Escape", [](EngineWorld& w) { w.user().typeKey(kEscape); }, {"down1 (300,240)", "up0 (420,300)"}},
    {"the drag toggle", [](EngineWorld& w) { w.engine().toggleDrag(); }, {"down1 (300,240)", "up0 (420,300)"}},
    {"switching off", [](EngineWorld& w) { w.engine().setStillpressOn(false); }, {"down1 (300,240)", "up0 (420,300)"}},
    {"another button", [](EngineWorld& w) { w.user().click(1); }, {"down1 (300,240)", "up0 (420,300)"}},
    // The user takes the press over: the program posts nothing and the user's release ends it.
    {"the dragging button",
     [](EngineWorld& w) {
         w.user().press(0);
         w.user().rest(0.1);
         w.user().release(0);
     },
     {"down1 (300,240)", "up1 (420,300)"}},
};

class SPEngineHeldDragEnd : public ::testing::TestWithParam<End> {};

// A held drag goes on through dwells and ends only by one of its ends, each of which releases
// the program's press.
TEST_P(SPEngineHeldDragEnd, AHeldDragEndsByEachOfItsEnds) {
    const End& end = GetParam();
    EngineWorld w;
    w.select("HeldDrag");
    w.dwellAt(kA);
    w.dwellAt(kB);
    EXPECT_TRUE(w.engine().holdDrag());
    ASSERT_EQ(w.buttons(), (Lines{"down1 (300,240)"}));
    end.end(w);
    w.finish();
    Lines buttons = w.buttons();
    EXPECT_EQ(buttons, end.buttons);
    EXPECT_FALSE(w.engine().clickMachine().isDragging());
    EXPECT_FALSE(w.engine().holdDrag());
}
INSTANTIATE_TEST_SUITE_P(, SPEngineHeldDragEnd, ::testing::ValuesIn(kHeldDragEnds), rowsNamedBy(&End::name));

TEST(SPEngineClicks, FnDuringAPlainDragHoldsItAndADwellThenDropsNothing) {
    EngineWorld w;
    w.select("Drag");
    w.dwellAt(kA);
    tap(platform::kEventFlagMaskSecondaryFn)(w);
    EXPECT_TRUE(w.engine().holdDrag());
    w.dwellAt(kB);
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)"}));
    tap(platform::kEventFlagMaskSecondaryFn)(w);
    w.finish();
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240)", "up0 (420,300) fn"}));
}

constexpr uint16_t kLetterC = 8;

struct Stop {
    const char* name;
    std::vector<Step> steps;
};
const Stop kStops[] = {
    {"a tap, then a letter typed", {tap(kShift), [](EngineWorld& w) { w.user().typeKey(kLetterC); }}},
    {"a tap, then Escape", {tap(kShift), [](EngineWorld& w) { w.user().typeKey(kEscape); }}},
    {"a tap, then clicking switched off", {tap(kControl), [](EngineWorld& w) { w.engine().setStillpressOn(false); }}},
    {"a tap, then the program quits", {tap(kOption), [](EngineWorld&) { SPEngine::destroySharedInstance(); }}},
    {"a tap and its click, with nothing after", {tap(kCommand), dwell(kA)}},
    {"a latched modifier, then clicking switched off",
     {tap(kShift), tap(kShift), dwell(kA), [](EngineWorld& w) { w.engine().setStillpressOn(false); }}},
    {"a toggle used for a click", {choose("ToggleShift"), [](EngineWorld& w) { w.moveTo(kB); }, dwell(kA)}},
};

class SPEngineModifierStop : public ::testing::TestWithParam<Stop> {};

// Whenever the program stops applying a modifier whose key the user tapped (the tap took the
// key's release out of the stream), the application under the pointer hears the key come up, in
// one flags change of the program's own; and what the program put into the stream goes when
// the program goes.
TEST_P(SPEngineModifierStop, NoModifierStaysHeldInTheApplicationOnceTheProgramStopsApplyingIt) {
    EngineWorld w;
    for (const Step& step : GetParam().steps) step(w);
    w.finish();
    EXPECT_EQ(w.editorHolds(), "nothing");
    EXPECT_EQ(w.editorsLastFlagsChange(), "modifiers none, own");
}
INSTANTIATE_TEST_SUITE_P(, SPEngineModifierStop, ::testing::ValuesIn(kStops), rowsNamedBy(&Stop::name));

TEST(SPEngineClicks, AModifierDragEndedBySwitchingOffIsDroppedWithItsModifier) {
    EngineWorld w;
    w.select("Shift-Drag");
    w.dwellAt(kA);
    w.moveTo(kB);
    w.engine().setStillpressOn(false);
    w.finish();
    EXPECT_EQ(w.buttons(), (Lines{"down1 (300,240) shift", "up0 (420,300) shift"}));
    EXPECT_EQ(w.editorHolds(), "nothing");
}

TEST(SPEngineClicks, AHeldDragIsHeardBeginningBeforeItIsHeardHeld) {
    EngineWorld w;
    w.select("HeldDrag");
    w.dwellAt(kA);
    std::vector<std::string> sounds;
    for (const auto& played : w.world.session.sounds().played()) sounds.push_back(played.name);
    EXPECT_EQ(sounds, (Lines{"DragBegin", "LockDrag"}));
}
}  // namespace
