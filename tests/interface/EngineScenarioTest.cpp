#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "tests/interface/TranscriptLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using stillpress::test::expectLinesInOrder;

// The transcript of a shipped scenario run whole; its own expectations make the exit status.
std::string runShipped(const char* file) {
    const auto scenario =
        platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" / file);
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    return out.str();
}

// Switching clicking off with its shortcut during a held drag drops the drag before clicking goes
// off, as every other end of a held drag drops it: the Editor hears the release first.
TEST(EngineScenarioTest, AHeldDragEndedBySwitchingOffIsDroppedFirst) {
    expectLinesInOrder(runShipped("held-drag-switched-off.json"),
                       {"press: HeldDrag at (249, 221)", "drop: HeldDrag at (400, 400)",
                        "Editor: left up at (400, 400), click 0, with Option-Command, own", "clicking: off"});
}

// The user who takes a Shift-drag over by hand ends it: the program lets go of the Shift with the
// drag it abandons, and the next rest clicks plainly.
TEST(EngineScenarioTest, ADragTakenOverByHandTakesItsModifierAlong) {
    expectLinesInOrder(runShipped("drag-taken-over-by-hand.json"),
                       {"press: Drag at (249, 221) with Shift", "Editor: modifiers none, own",
                        "Editor: left up at (400, 300), click 1; holds nothing",
                        "click: Click at (185, 161) on AXButton \"Save\" in Editor (press+release)"});
}

// A click by hand during a dwell leaves no countdown behind: the overlay goes when the countdown's
// time is up, hidden as it was (WholeProgram counts the wake-ups at rest).
TEST(EngineScenarioTest, AClickByHandDuringADwellLeavesNoCountdown) {
    expectLinesInOrder(runShipped("click-by-hand-during-a-dwell.json"),
                       {"windows: SPAnimationView", "windows: none", "windows: none"});
}

}  // namespace
