#include "app/interface/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>

// The whole program with two recorded shortcuts: F5 chooses the double click the rest makes, and
// Command-Option-O switches clicking off and on again, after which a rest clicks plainly (the
// held modifiers of the shortcut chose none). The scenario's own expectations make the exit
// status.
TEST(ShortcutsScenarioTest, ShortcutsChooseAClickAndSwitchClickingOffAndOn) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() /
                                                               "scenarios" / "shortcuts.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
}
