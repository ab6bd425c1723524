#include "app/run/SPScenarioRun.h"
#include "tests/interface/TranscriptLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using stillpress::test::expectLinesInOrder;
using stillpress::test::runShippedScenario;

// Switching clicking off with its shortcut during a held drag drops the drag before clicking goes
// off, as every other end of a held drag drops it: the Editor hears the release first.
TEST(EngineScenarioTest, AHeldDragEndedBySwitchingOffIsDroppedFirst) {
    expectLinesInOrder(runShippedScenario("held-drag-switched-off.json"),
                       {"press: HeldDrag at (249, 221)", "drop: HeldDrag at (400, 400)",
                        "Editor: left up at (400, 400), click 0, with Option-Command, own", "clicking: off"});
}

// The user who takes a Shift-drag over by hand ends it: the program lets go of the Shift with the
// drag it abandons, and the next rest clicks plainly.
TEST(EngineScenarioTest, ADragTakenOverByHandTakesItsModifierAlong) {
    expectLinesInOrder(runShippedScenario("drag-taken-over-by-hand.json"),
                       {"press: Drag at (249, 221) with Shift", "Editor: modifiers none, own",
                        "Editor: left up at (400, 300), click 1; holds nothing",
                        "click: Click at (185, 161) on AXButton \"Save\" in Editor (press+release)"});
}

// A click by hand during a dwell leaves no countdown behind: the overlay goes when the countdown's
// time is up, hidden as it was (WholeProgram counts the wake-ups at rest).
TEST(EngineScenarioTest, AClickByHandDuringADwellLeavesNoCountdown) {
    expectLinesInOrder(runShippedScenario("click-by-hand-during-a-dwell.json"),
                       {"windows: SPAnimationView", "windows: none", "windows: none"});
}

// A dwell time beyond the range the program takes: the countdown and the tap's timer both read it
// through the settings reader's clamp, so the countdown ends when the click comes (10 s), also
// after a click by hand, instead of running on for the 30 s the settings ask.
TEST(EngineScenarioTest, TheCountdownAndTheClickAgreeOnADwellTimeOutsideItsRange) {
    expectLinesInOrder(runShippedScenario("dwell-time-outside-its-range.json"),
                       {"windows: SPAnimationView", "windows: none", "windows: SPAnimationView",
                        "click: Click at (249, 221) on AXStaticText \"reader,\" in Editor (press+release)"});
}

// Clicking switched off shows no symbol at the pointer, which no tap follows then: none is left
// where the pointer was.
TEST(EngineScenarioTest, ClickingOffLeavesNoSymbolBehind) {
    expectLinesInOrder(runShippedScenario("clicking-off-shows-no-symbol.json"),
                       {"clicking: off", "windows: none", "clicking: on", "click: Click at (185, 161)"});
}

// A start with clicking off shows nothing at the pointer's first place; a click chosen meanwhile
// shows its symbol once clicking is switched on.
TEST(EngineScenarioTest, AStartWithClickingOffShowsNoSymbolUntilClickingIsOn) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({"desktop": {"screens": [[0, 0, 1440, 900]]},
        "settings": {"AutoClickOn": false}, "pointer": [500, 400],
        "steps": [{"rest": 0.5}, {"windows": true}, {"choose": "Double-Click"}, {"rest": 0.5}, {"windows": true},
                  {"set": {"AutoClickOn": true}}, {"rest": 0.5}, {"windows": true}]})",
                                                                "off.json");
    std::ostringstream out;
    SPScenarioRun::run(SPCommandLine{}, scenario, out);
    expectLinesInOrder(out.str(), {"clicking: off", "windows: none", "chosen: Double-Click", "windows: none",
                                   "clicking: on", "symbol: Double-Click", "windows: SPAnimationView"});
    EXPECT_EQ(out.str().find("symbol: No-Click"), std::string::npos) << out.str();
}

// A chosen modifier that replaces one the Editor was shown: the release of the first shows the
// second held, and the second comes up in turn once a click by hand spends the choice.
TEST(EngineScenarioTest, AReplacedModifierComesUpAndSoDoesItsReplacement) {
    expectLinesInOrder(runShippedScenario("modifier-replaced.json"),
                       {"Editor: modifiers Control, own; holds Control", "Editor: modifiers none, own; holds nothing",
                        "Editor: left down at (300, 400), click 1; holds left"});
}

}  // namespace
