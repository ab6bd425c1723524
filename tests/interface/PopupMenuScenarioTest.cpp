#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "tests/interface/TranscriptLines.h"

#include <gtest/gtest.h>

#include <sstream>

// The whole program with the pop-up click menu: fn shows the row of the held or chosen modifier
// at the pointer, a rest or a click on a button makes that click where the pop-up was asked
// for, leaving it takes it away, and near the top of the screen it hangs below the place. The
// scenario's own expectations make the exit status; the choices are told before their clicks.
TEST(PopupMenuScenarioTest, TheRowAtThePointerChoosesTheClick) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               "popup-menu.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    for (const char* chosen : {"Double-Click", "Shift-Click", "Drag"}) {
        const size_t choice = transcript.find(std::string("popup: ") + chosen + " chosen");
        ASSERT_NE(choice, std::string::npos) << chosen << "\n" << transcript;
        EXPECT_NE(transcript.find(std::string(": ") + chosen + " at (", choice), std::string::npos)
            << chosen << " is made after it is chosen";
    }
    EXPECT_EQ(transcript.find("Control-Click at"), std::string::npos) << "leaving the pop-up clicks nothing";
}

// A latched Shift (its clicks all carry it) chooses the row of the pop-up, whether fn is held
// through a rest or tapped; a Shift locked with the click leaves the row as it is, the default.
TEST(PopupMenuScenarioTest, ALatchedModifierChoosesTheRowALockedOneDoesNot) {
    stillpress::test::expectLinesInOrder(
        stillpress::test::runShippedScenario("popup-latched-modifier.json"),
        {"popup: Shift-Click, Shift-Drag, Click at (249, 221)", "popup: Shift-Click, Shift-Drag, Click at (249, 221)",
         "chosen: Lock", "click: Click at (300, 400) with Shift",
         "popup: Click, Double-Click, Triple-Click, Drag, HeldDrag"});
}
