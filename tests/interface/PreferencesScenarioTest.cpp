#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>

// The whole program with its preferences window, dwelt through as a user would: the status
// menu opens it, the slider, the boxes and the toolbar items change the settings the engine
// uses, and the about box opens and closes. The scenario's own expectations make the exit
// status; beyond them, every click once the window is up lands on it, though it lies over the
// Letter window, and once the sounds are switched off no click is heard.
TEST(PreferencesScenarioTest, TheUserDwellsThroughThePreferences) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               "preferences.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    EXPECT_EQ(transcript.find("expected: "), std::string::npos) << transcript;

    const size_t opened = transcript.find("windows: Stillpress Preferences");
    ASSERT_NE(opened, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("in Editor", opened), std::string::npos)
        << "a click told as landing on the Letter window";
    const size_t silent = transcript.find("setting: SoundsOn = NO");
    ASSERT_NE(silent, std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("sound: ", silent), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("click: ", silent), std::string::npos) << "clicks go on, silent";
}

// A check box writes a boolean, also for a setting that has none registered: the transcript says
// YES and NO, and the settings file holds true and false, never a number.
TEST(PreferencesScenarioTest, CheckBoxesOfUnregisteredSettingsWriteBooleans) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               "preference-boxes.json");
    const platform::test::ScratchFolder home;
    SPCommandLine options;
    options.home = home / "home";
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(options, scenario, out), 0) << out.str();
    const auto settings =
        platform::PropertyList::readFile(options.home / "Library" / "Preferences" / "com.quillfern.Stillpress.plist");
    ASSERT_TRUE(settings) << out.str();
    const struct {
        const char* key;
        bool value;
    } written[] = {{"IgnoreFnKey", true},
                   {"AvoidEdgesWhenDragging", true},
                   {"DragInactiveWindows", false},
                   {"ClicksPanelAutoHide", true}};
    for (const auto& each : written) {
        const platform::Value* stored = settings->find(each.key);
        ASSERT_TRUE(stored) << each.key;
        EXPECT_EQ(*stored, platform::Value(each.value)) << each.key;
    }
}

// The Panel pane's boxes change only their own names on the panel: unticking Drag leaves the
// Held Drag after it in place before Lock, and ticking it again puts it back.
TEST(PreferencesScenarioTest, ThePanelPaneKeepsTheOrderOfThePanelsList) {
    const auto scenario = platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" /
                                                               "panel-pane.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    for (const char* line :
         {"setting: ClicksPanelClicks = (\"Click\", \"Double-Click\", \"HeldDrag\", \"Lock\")\n",
          "setting: ClicksPanelClicks = (\"Click\", \"Double-Click\", \"Drag\", \"HeldDrag\", \"Lock\")\n"})
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\nin:\n" << transcript;
}
