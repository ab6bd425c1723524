#include "FakeSelectionEngine.h"

#include "app/engine/SPBindableButton.h"
#include "app/engine/SPModifierFlags.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace F = SPModifierFlags;
namespace O = SPClickOptions;

TEST(SPClickTest, TypeCodesSayWhatAClickBeginsAndCompletes) {
    struct Row {
        SPClickType type;
        bool complete, beginning, endsDrag;
    };
    using T = SPClickType;
    const Row rows[] = {
        {T::NoAction, true, true, false},         {T::Click, true, true, false},
        {T::DoubleClick, true, true, false},      {T::DragBegin, false, true, false},
        {T::DragEnd, true, false, true},          {T::MouseUp, false, false, true},
        {T::TripleClick, true, true, false},      {T::PopupButtonClick, false, false, false},
        {static_cast<T>(9), false, false, false},
    };
    FakeSelectionEngine engine;
    for (const Row& row : rows) {
        SPClick click(nullptr, "", *engine.machine, "X", row.type, nullptr, engine);
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_EQ(click.isComplete(), row.complete);
        EXPECT_EQ(click.isBeginning(), row.beginning);
        EXPECT_EQ(click.endsDrag(), row.endsDrag);
    }
}

// Selecting a click, by any way, selects its plain surrogate and sets its modifier.
TEST(SPClickTest, SelectingAModifierClickSelectsItsPlainClickAndSetsTheModifier) {
    struct Row {
        const char* click;
        uint64_t heldFlags;
        const char* selected;
        uint64_t flags;
    };
    const Row rows[] = {
        {"Control-Drag", 0, "Drag", F::Control},
        {"Control-Click", 0, "Click", F::Control},
        {"Control-Release", 0, "Double-Click", F::Control},                        // no surrogate: selection stays
        {"Shift-Click", F::Control, "Click", F::Shift},                            // one modifier replaces another
        {"Control-Click", F::Control | F::Shift, "Click", F::Control | F::Shift},  // already held
        {"Drag", F::Shift, "Drag", F::Shift},                                      // no modifier: group untouched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.click);
        FakeSelectionEngine engine;
        engine.click("Double-Click").setSelected(true);
        engine.modifiers.setFlags(row.heldFlags);
        engine.click(row.click).setSelected(true);
        EXPECT_EQ(engine.selectedName(), row.selected);
        EXPECT_EQ(engine.modifiers.flags(), row.flags);
    }
}

TEST(SPClickTest, TheFirstModifierInCommandControlOptionShiftOrderDecides) {
    struct Row {
        uint64_t options;
        uint64_t flag;
    };
    const Row rows[] = {
        {O::Shift | O::Command, F::Command},
        {O::Option | O::Control, F::Control},
        {O::Shift | O::Option, F::Option},
        {O::Modifiers | O::Copy, F::Command},
        {O::Copy, 0},
    };
    for (const Row& row : rows) {
        FakeSelectionEngine engine;
        SPClick& click = engine.click("Click");
        click.setOptions(row.options);
        click.setModifierForThisClick();
        EXPECT_EQ(engine.modifiers.flags(), row.flag) << std::hex << row.options;
    }
}

struct FakeButton : SPBindableButton {
    bool on = false;
    std::function<void(bool)> action;
    void setState(bool state) override { on = state; }
    void setStateAction(std::function<void(bool)> a) override { action = std::move(a); }
    void press() { action(!on); }
};

// A clicks-panel button for "Control-Click" must make a Control click, not a plain one.
TEST(SPClickTest, APressOfABoundButtonSelectsAsTheClickDoes) {
    FakeSelectionEngine engine;
    FakeButton click, controlClick, doubleClick;
    auto t1 = engine.click("Click").bindToButton(click);
    auto t2 = engine.click("Control-Click").bindToButton(controlClick);
    auto t3 = engine.click("Double-Click").bindToButton(doubleClick);

    controlClick.press();
    EXPECT_EQ(engine.selectedName(), "Click");
    EXPECT_EQ(engine.modifiers.flags(), F::Control);
    EXPECT_TRUE(click.on);
    EXPECT_FALSE(controlClick.on);  // it is never selected itself

    doubleClick.press();
    EXPECT_TRUE(doubleClick.on);
    EXPECT_FALSE(click.on);
    doubleClick.press();
    EXPECT_EQ(engine.selectedName(), "No-Click");
    EXPECT_FALSE(doubleClick.on);
}

// Selecting may restart the dwell timer, so the time rested is read before. While the pointer
// rests (DwellDetect) only "performInstant" clicks at once; "performNow" leaves the click to the
// coming dwell.
TEST(SPClickTest, PerformClicksAtOnceOnlyWhenThePointerRestedLongEnough) {
    struct Row {
        double dwelled;
        Log expected;
    };
    const Row rows[] = {
        {0.05, {}},
        {0.06, {"reallyPerformNextAction", "startMoveDetect"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dwelled);
        FakeSelectionEngine engine;
        auto restart = engine.machine->observe("selectedItem", [&](const platform::Change&) { engine.dwelled = 0; });
        engine.reach(SPDwellMachine::State::dwellDetect);
        engine.dwelled = row.dwelled;
        engine.click("Control-Drag").perform();
        EXPECT_EQ(engine.selectedName(), "Drag");
        EXPECT_EQ(engine.modifiers.flags(), F::Control);
        EXPECT_EQ(engine.log, row.expected);
    }
}

enum class Way { Keyboard, Perform, Popup };

void trigger(SPClick& click, Way way) {
    switch (way) {
        case Way::Keyboard: click.performTriggeredActionFromKeyboard(); break;
        case Way::Perform: click.perform(); break;
        case Way::Popup: click.performTriggeredActionFromPopupWithLocation({30, 40}); break;
    }
}

// The pop-up performs the chosen click itself (not its surrogate) at the pop-up's location and
// then lets move detection re-arm; the keyboard does nothing during a drag; a release or
// mouse-up with nothing dragged would post an unmatched button release, so it does nothing.
TEST(SPClickTest, EachWayToTriggerAClick) {
    struct Row {
        const char* click;
        bool dragging;
        Way way;
        const char* selected;
        uint64_t flags;
        Log expected;
    };
    const Log performed = {"reallyPerformNextAction", "startMoveDetect"};
    const Row rows[] = {
        {"Control-Click", false, Way::Popup, "Click", F::Control, {"popup Control-Click (30,40)", "startMoveDetect"}},
        {"Double-Click", false, Way::Keyboard, "Double-Click", 0, performed},
        {"Double-Click", true, Way::Keyboard, "Click", 0, {}},
        {"Double-Click", true, Way::Perform, "Double-Click", 0, performed},
        {"Release", false, Way::Perform, "Click", 0, {}},
        {"Release", false, Way::Keyboard, "Click", 0, {}},
        {"Mouse-Up", false, Way::Perform, "Click", 0, {}},
        {"Release", false, Way::Popup, "Click", 0, {"startMoveDetect"}},
        {"Control-Release", false, Way::Popup, "Click", 0, {"startMoveDetect"}},
        {"Release", true, Way::Popup, "Release", 0, {"popup Release (30,40)", "startMoveDetect"}},
        {"Mouse-Up", true, Way::Popup, "Mouse-Up", 0, {"popup Mouse-Up (30,40)", "startMoveDetect"}},
        {"Control-Release", true, Way::Perform, "Click", F::Control, performed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.click << (row.dragging ? " dragging" : "") << " way "
                                        << static_cast<int>(row.way));
        FakeSelectionEngine engine;
        engine.click("Click").setSelected(true);
        engine.dragging = row.dragging;
        engine.reach(SPDwellMachine::State::moveDetect);
        trigger(engine.click(row.click), row.way);
        EXPECT_EQ(engine.selectedName(), row.selected);
        EXPECT_EQ(engine.modifiers.flags(), row.flags);
        EXPECT_EQ(engine.log, row.expected);
    }
}

TEST(SPClickTest, UseSurroundsTheTargetsActionWithTheDelegatesCalls) {
    struct Row {
        const char* click;
        Log expected;
    };
    const Row rows[] = {
        {"Click", {"will Click", std::string("clicker ") + SPMouseClicker::Operation::click, "did Click"}},
        {"Mouse-Up", {"will Mouse-Up", "did Mouse-Up"}},  // no target
    };
    for (const Row& row : rows) {
        FakeSelectionEngine engine;
        engine.click(row.click).performWithObject(nullptr);
        EXPECT_EQ(engine.log, row.expected);
    }
}

}  // namespace
