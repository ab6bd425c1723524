#include "app/run/SPScenarioRun.h"
#include "platform/sim/SimBundleWithout.h"
#include "tests/interface/TranscriptLines.h"
#include "tests/support/FixturesFolder.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using stillpress::test::expectLinesInOrder;

const std::filesystem::path kFolder = stillpress::testing::fixturesFolder() / "scenarios";

std::vector<std::string> scenarioNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFixture : public ::testing::TestWithParam<std::string> {};

// Each scenario under tests/fixtures/scenarios shows a behaviour of the whole program as its user
// meets it (`stillpress --scenario FILE` runs it as this test does), judged by its own
// expectations on the transcript and on what the applications received.
TEST_P(ScenarioFixture, MeetsEveryExpectation) {
    const auto scenario = platform::sim::SimScenario::loadFile(kFolder / (GetParam() + ".json"));
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    EXPECT_EQ(out.str().find("expected: "), std::string::npos) << out.str();
}
INSTANTIATE_TEST_SUITE_P(, ScenarioFixture, ::testing::ValuesIn(scenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return rowName(row.param); });

// The transcript of a scenario run by the whole program.
struct WholeRun {
    explicit WholeRun(const std::string& text) {
        std::ostringstream out;
        status = SPScenarioRun::run(SPCommandLine{}, platform::sim::SimScenario::parseText(text, "inline.json"), out);
        transcript = out.str();
    }
    int status = 0;
    std::string transcript;
};

const char* const kEditorDesktop =
    R"json("desktop": {"screens": [[0, 0, 1440, 900]], "applications": [{"name": "Editor",
    "active": true, "windows": [{"title": "Letter", "frame": [120, 110, 640, 440], "children": [
      {"role": "AXStaticText", "value": "reader,", "frame": [214, 170, 70, 22]}]}]}]},
    "pointer": [400, 400], "events": true, )json";

// What happens once the program has begun to quit comes after every expectation a scenario can
// write, so these runs are judged here.
TEST(ScenarioRuns, AModifierTappedBeforeTheProgramQuitsComesUpInTheApplication) {
    const WholeRun run(std::string("{") + kEditorDesktop + R"json("settings": {"AutoClickOn": true},
        "steps": [{"move": [[249, 181]], "speed": 800}, {"tap": "command"}, {"terminate": true}]})json");
    expectLinesInOrder(run.transcript, {"Editor: modifiers Command; holds Command", "session: asks the program to quit",
                                        "Editor: modifiers none, own; holds nothing"});
}

// A Shift-drag ended by switching clicking off drops with Shift, and only then does the Editor
// hear Shift come up: a drop after the modifier's release would land as a plain one.
TEST(ScenarioRuns, AModifierDragEndedBySwitchingOffDropsBeforeItsModifierComesUp) {
    const WholeRun run(std::string("{") + kEditorDesktop + R"json("settings": {"AutoClickOn": true,
        "DwellTimeSeconds": 0.8, "SPShortcut.On-Off": {"keyCode": 100, "modifierFlags": 0}},
        "steps": [{"choose": "Shift-Drag"}, {"move": [[249, 181]], "speed": 800}, {"rest": 1.5},
                  {"move": [[400, 400]], "speed": 400}, {"type": [100]}, {"rest": 0.5}]})json");
    expectLinesInOrder(run.transcript, {"press: Drag at (249, 181) with Shift", "drop: Drag at (400, 400) with Shift",
                                        "modifiers: none down in Editor", "clicking: off"});
}

// A held drag is heard beginning, then held; the order of two sounds of one moment is the
// transcript's.
TEST(ScenarioRuns, AHeldDragIsHeardBeginningBeforeItIsHeardHeld) {
    const WholeRun run(std::string("{") + kEditorDesktop +
                       R"json("settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.8},
        "steps": [{"choose": "HeldDrag"}, {"move": [[249, 181]], "speed": 800}, {"rest": 1.5},
                  {"expect": "press: HeldDrag at (249, 181)"}]})json");
    EXPECT_EQ(run.status, 0) << run.transcript;
    expectLinesInOrder(run.transcript, {"sound: DragBegin", "sound: LockDrag"});
}

// Without the guide's file the program still tells the user, in a plain alert, that it needs
// the permission (the on/off shortcut on a first run) and that it lost it (while clicking); the
// engine is never held. Without the user guide its menu item opens the online help.
TEST(ScenarioRuns, WithoutTheGuidesFilesTheUserIsStillToldWhatIsMissing) {
    const platform::sim::SimBundleWithout resources({"Welcome.json", "userguide.html"}, {});
    const WholeRun run(R"json({"firstRun": true, "trusted": false, "desktop": {"screens": [[0, 0, 1440, 900]]},
        "settings": {"DwellTimeSeconds": 0.8, "StatusItemHover": false,
                     "SPShortcut.On-Off": {"keyCode": 100, "modifierFlags": 0}},
        "steps": [{"type": [100]}, {"rest": 0.5},
                  {"expect": "alert: \"Stillpress needs your permission to click\""},
                  {"permission": true}, {"move": [[500, 500]]}, {"click": "left"}, {"rest": 2},
                  {"type": [100]}, {"rest": 0.5}, {"expect": "clicking: on"},
                  {"permission": false}, {"move": [[600, 500]]}, {"click": "left"}, {"rest": 2},
                  {"expect": "alert: \"Stillpress can no longer click\"", "keep": true}, {"expect": "clicking: off"},
                  {"answerMenu": "Stillpress User Guide"}, {"move": [[1349, 11]]}, {"click": "left"}, {"rest": 0.5},
                  {"expect": "opened: https://www.quillfern.example/link/stillpress/help"}]})json");
    EXPECT_EQ(run.status, 0) << run.transcript;
    EXPECT_EQ(run.transcript.find("expected: "), std::string::npos) << run.transcript;
}

}  // namespace
