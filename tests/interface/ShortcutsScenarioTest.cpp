#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>

// The whole program with two recorded shortcuts: F5 chooses the double click the rest makes, and
// Command-Option-O switches clicking off and on again, after which a rest clicks plainly (the
// held modifiers of the shortcut chose none). The scenario's own expectations make the exit
// status.
TEST(ShortcutsScenarioTest, ShortcutsChooseAClickAndSwitchClickingOffAndOn) {
    const auto scenario =
        platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" / "shortcuts.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
}

// A double click the shortcut makes at once, after the pointer rested, reads as one double
// click, though the step that typed the key ended while its pairs were still being posted.
TEST(ShortcutsScenarioTest, AClickMadeAtOnceReadsAsOneClick) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({"name": "at once",
        "desktop": {"screens": [[0, 0, 1000, 800]]},
        "settings": {"AutoClickOn": true, "SPShortcut.Double-Click": {"keyCode": 96, "modifierFlags": 0}},
        "steps": [{"move": [[500, 400]]}, {"rest": 2}, {"type": [96]}, {"rest": 1}]})",
                                                                "at-once.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0);
    const std::string transcript = out.str();
    EXPECT_NE(transcript.find("click: Double-Click at (500, 400) on the desktop (press+release x2)\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("press: "), std::string::npos) << transcript;
}
