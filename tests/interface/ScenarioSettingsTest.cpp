// The settings a scenario writes, as the program itself meets them: a key it does not know or a
// value of another kind than the key takes is written as given and told on standard error, with
// the nearest known name or the kind the key takes, and the run goes on; the shipped scenarios, and
// every key the program writes, draw no warning.
#include "app/engine/SPSettingsCheck.h"
#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/IndependentReaders.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::test::ScratchFolder;
using stillpress::testing::ToolError;
using stillpress::testing::ToolRun;

namespace {

ToolRun runScenario(const fs::path& scenario, const fs::path& home) {
    return stillpress::testing::runTool({STILLPRESS_PROGRAM, "--scenario", scenario.string(), "--home", home.string()},
                                        ToolError::Apart);
}

// The program's own lines on standard error (a sanitizer's report may follow them).
std::string programLines(const std::string& error) {
    std::string lines;
    std::istringstream stream(error);
    for (std::string line; std::getline(stream, line);)
        if (line.starts_with("stillpress: ")) lines += line + "\n";
    return lines;
}

// The settings file as Python's plistlib reads it: each key with its typed value.
nlohmann::json savedSettings(const fs::path& home) {
    std::string why;
    const auto read =
        stillpress::testing::plistlibReading(home / "Library" / "Preferences" / "com.quillfern.Stillpress.plist", &why);
    EXPECT_TRUE(read) << why;
    return read ? (*read)[1] : nlohmann::json::array();
}

}  // namespace

TEST(ScenarioSettings, ASettingTheProgramDoesNotReadAsWrittenIsWarnedOfAndTheRunGoesOn) {
    ScratchFolder folder;
    ScratchFolder::writeText(folder / "road.json", R"({
      "desktop": {"screens": [[0, 0, 1440, 900]], "applications": [{"name": "Editor", "active": true,
        "windows": [{"title": "Letter", "frame": [120, 110, 640, 440],
          "children": [{"role": "AXButton", "title": "Save", "frame": [140, 146, 90, 30]}]}]}]},
      "settings": {"AutoClickOn": "yes", "DwellTime": 0.8},
      "steps": [
        {"set": {"DwellTimeSeconds": "slow"}},
        {"move": [[185, 161]], "speed": 800},
        {"rest": 1.5},
        {"expect": "click: Click at (185, 161) on AXButton \"Save\""},
        {"unset": "SoundOn"}
      ]})");
    const ToolRun run = runScenario(folder / "road.json", folder / "home");

    EXPECT_EQ(programLines(run.error),
              "stillpress: road.json: settings: warning: \"AutoClickOn\" takes true or false, not the text \"yes\"\n"
              "stillpress: road.json: settings: warning: no setting is named \"DwellTime\" (the nearest known name "
              "is \"DwellTimeSeconds\")\n"
              "stillpress: road.json: step 1: warning: \"DwellTimeSeconds\" takes a number, not the text \"slow\"\n"
              "stillpress: road.json: step 5: warning: no setting is named \"SoundOn\" (the nearest known name is "
              "\"SoundsOn\")\n");
    // "yes" reads as true and "slow" as the registered dwell time (0.6 s): the rest clicks Save,
    // 0.6 s after the pointer arrives at 1.51 s.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("  2.110  click: Click at (185, 161) on AXButton \"Save\""), std::string::npos)
        << run.output;
    // Written as given.
    const nlohmann::json saved = savedSettings(folder / "home");
    EXPECT_NE(std::ranges::find(saved, nlohmann::json::array({"DwellTime", {"real", "3fe999999999999a"}})), saved.end())
        << saved.dump();
    EXPECT_NE(std::ranges::find(saved, nlohmann::json::array({"DwellTimeSeconds", {"string", "slow"}})), saved.end())
        << saved.dump();
}

// No shipped scenario draws a warning, nor does any key the program writes in a run: its own
// bookkeeping, the preferences it saves, the panel's frame.
TEST(ScenarioSettings, TheShippedScenariosAndTheKeysTheProgramWritesDrawNoWarning) {
    const fs::path shipped = platform::Bundle::defaultResourcesPath() / "scenarios";
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(SPScenarioRun::settingsWarnings(platform::sim::SimScenario::loadFile(entry.path())),
                  std::vector<std::string>{});
    }
    for (const char* name : {"demo.json", "first-run.json", "panel-frame.json", "preferences.json"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const ToolRun run = runScenario(shipped / name, folder / "home");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(programLines(run.error), "");
        const nlohmann::json saved = savedSettings(folder / "home");
        EXPECT_FALSE(saved.empty());
        for (const nlohmann::json& setting : saved)
            EXPECT_EQ(SPSettingsCheck().faultOfName(setting[0].get<std::string>()), std::nullopt) << setting.dump();
    }
}

// However many a scenario holds, the warnings stay a screenful.
TEST(ScenarioSettings, OnlyTheFirstTwentyWarningsAreTold) {
    std::string settings;
    for (int i = 0; i < 30; ++i)
        settings += (i ? ", " : "") + std::string("\"Unknown") + std::to_string(100 + i) + "\": 1";
    const std::vector<std::string> warnings = SPScenarioRun::settingsWarnings(
        platform::sim::SimScenario::parseText("{\"settings\": {" + settings + "}, \"steps\": []}", "many.json"));
    ASSERT_EQ(warnings.size(), 21u);
    EXPECT_TRUE(warnings[0].starts_with("settings: warning: no setting is named \"Unknown100\"")) << warnings[0];
    EXPECT_EQ(warnings[20], "warning: more settings are not read as written; these are the first 20");
}
