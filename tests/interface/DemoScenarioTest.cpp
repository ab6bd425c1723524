#include "app/interface/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>

// The built-in demo shows the main road: a click on a button, a double click on a word, a window
// dragged by its title strip, a refusal in a screen corner and a Shift-click chosen by a quick
// Shift tap.
TEST(DemoScenarioTest, TheDemoShowsTheMainRoad) {
    const auto scenario =
        platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" / "demo.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    for (const char* road : {
             "click: Click at (185, 161) on AXButton \"Save\" in Editor (press+release)",
             "click: Double-Click at (249, 221) on AXStaticText \"reader,\" in Editor (press+release x2)",
             "press: Drag at (1070, 171) on AXWindow \"Notes\" in Notes (press)",
             "drop: Drag at (900, 560) on AXWindow \"Notes\" in Notes (release)",
             "refused: Click at (1, 899): ",
             "click: Click at (285, 161) with Shift on AXButton \"Print\" in Editor (press+release)",
         })
        EXPECT_NE(transcript.find(road), std::string::npos) << road << "\nin:\n" << transcript;
}
