#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string runShipped(const char* name, int& status) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               (std::string(name) + ".json"));
    std::ostringstream out;
    status = SPScenarioRun::run(SPCommandLine{}, scenario, out);
    return out.str();
}

}  // namespace

// The corners of every screen, the top row's included, refuse a rest whatever lies there (a
// menu-bar item too); the bands along the edges are as wide as the rule says, no wider.
TEST(DecisionScenarioTest, TheCornersOfEveryScreenRefuseTheTopRowsToo) {
    int status = -1;
    const std::string transcript = runShipped("screen-corners", status);
    EXPECT_EQ(status, 0) << transcript;
    for (const char* line : {
             "refused: Click at (0, 0): Pointer is in corner of screen.",
             "refused: Click at (1439, 0): Pointer is in corner of screen.",
             "refused: Click at (1479, -800): Pointer is in corner of screen.",
             "click: Click at (6, 0) on AXMenuBarItem \"System\" in Editor (press+release)",
             "refused: Click at (300, 3): Pointer is at edge or side of screen.",
             "click: Click at (300, 4) on AXMenuBar in Editor (press+release)",
             "refused: Click at (300, 898): Pointer is at edge or side of screen.",
         })
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\nin:\n" << transcript;
}

// With the application in front excluded (and every click refused while it is active), the
// program's own windows still take rests: the preferences lying over the excluded application's
// window, and the status item, whose menu is the user's way back to the preferences.
TEST(DecisionScenarioTest, TheProgramsOwnWindowsAreNeverRefusedByTheApplicationRules) {
    int status = -1;
    const std::string transcript = runShipped("excluded-application", status);
    EXPECT_EQ(status, 0) << transcript;
    for (const char* line : {
             "refused: Click at (185, 161): Application blocking rules prevented this click.",
             "click: Click at (526, 210) on a window of Stillpress (press+release)",
             "setting: SoundsOn = NO",
             "click: Click at (1350, 11) on the status item of Stillpress (press+release)",
         })
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\nin:\n" << transcript;
    EXPECT_EQ(transcript.find("refused: Click at (1350, 11)"), std::string::npos) << transcript;
}
