#include "app/run/SPScenarioRun.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(STILLPRESS_FIXTURES_DIR) / "scenarios";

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

// The transcript of a scenario run by the whole program, and whether each line appears after the one before it.
struct WholeRun {
    explicit WholeRun(const std::string& text) {
        std::ostringstream out;
        status = SPScenarioRun::run(SPCommandLine{}, platform::sim::SimScenario::parseText(text, "inline.json"), out);
        transcript = out.str();
    }
    ::testing::AssertionResult inOrder(std::initializer_list<const char*> lines) const {
        size_t from = 0;
        for (const char* line : lines) {
            const size_t at = transcript.find(line, from);
            if (at == std::string::npos)
                return ::testing::AssertionFailure() << "\"" << line << "\" not seen in order in:\n" << transcript;
            from = at + 1;
        }
        return ::testing::AssertionSuccess();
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
    EXPECT_TRUE(run.inOrder({"Editor: modifiers Command; holds Command", "session: asks the program to quit",
                             "Editor: modifiers none, own; holds nothing"}));
}

// A held drag is heard beginning, then held; the order of two sounds of one moment is the
// transcript's.
TEST(ScenarioRuns, AHeldDragIsHeardBeginningBeforeItIsHeardHeld) {
    const WholeRun run(std::string("{") + kEditorDesktop +
                       R"json("settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.8},
        "steps": [{"choose": "HeldDrag"}, {"move": [[249, 181]], "speed": 800}, {"rest": 1.5},
                  {"expect": "press: HeldDrag at (249, 181)"}]})json");
    EXPECT_EQ(run.status, 0) << run.transcript;
    EXPECT_TRUE(run.inOrder({"sound: DragBegin", "sound: LockDrag"}));
}

}  // namespace
