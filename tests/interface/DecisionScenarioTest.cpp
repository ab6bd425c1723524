#include "tests/interface/TranscriptLines.h"

#include <gtest/gtest.h>

using stillpress::test::expectLinesInOrder;
using stillpress::test::runShippedScenario;

// The corners of every screen, the top row's included, refuse a rest whatever lies there (a
// menu-bar item too); the bands along the edges are as wide as the rule says, no wider.
TEST(DecisionScenarioTest, TheCornersOfEveryScreenRefuseTheTopRowsToo) {
    expectLinesInOrder(runShippedScenario("screen-corners.json"),
                       {
                           "refused: Click at (0, 0): Pointer is in corner of screen.",
                           "refused: Click at (1439, 0): Pointer is in corner of screen.",
                           "refused: Click at (1479, -800): Pointer is in corner of screen.",
                           "click: Click at (6, 0) on AXMenuBarItem \"System\" in Editor (press+release)",
                           "refused: Click at (300, 3): Pointer is at edge or side of screen.",
                           "click: Click at (300, 4) on AXMenuBar in Editor (press+release)",
                           "refused: Click at (300, 898): Pointer is at edge or side of screen.",
                       });
}

// With the application in front excluded (and every click refused while it is active), the
// program's own windows still take rests: the preferences lying over the excluded application's
// window, and the status item, whose menu is the user's way back to the preferences.
TEST(DecisionScenarioTest, TheProgramsOwnWindowsAreNeverRefusedByTheApplicationRules) {
    const std::string transcript = runShippedScenario("excluded-application.json");
    expectLinesInOrder(transcript, {
                                       "refused: Click at (185, 161): Application blocking rules prevented this click.",
                                       "click: Click at (535, 210) on a window of Stillpress (press+release)",
                                       "setting: SoundsOn = NO",
                                       "click: Click at (1350, 11) on the status item of Stillpress (press+release)",
                                   });
    EXPECT_EQ(transcript.find("refused: Click at (1350, 11)"), std::string::npos) << transcript;
}
