#include "app/run/SPScenarioRun.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct FailingStep {
    const char* what;
    const char* steps;
    // What the transcript says instead: what was not there, and what there was to choose.
    std::vector<const char*> told;
};

const FailingStep kFailingSteps[] = {
    {"a click the table does not have",
     R"({"choose": "Double Click"})",
     {"expected: no click named \"Double Click\" to choose (there are: No-Click, Double-Click, "}},
    {"a button no window shows",
     R"({"pressButton": "Continue"}, {"set": {"ClicksPanelShown": true}}, {"rest": 0.5}, {"pressButton": "Continue"})",
     {"expected: no button \"Continue\" in the program's windows (there are none)",
      "expected: no button \"Continue\" in the program's windows (there are: "}},
    {"a menu item spelt with three dots",
     R"({"answerMenu": "Preferences..."}, {"move": [[1350, 11]], "speed": 800}, {"rest": 1.5})",
     {"→ no item \"Preferences...\" to choose\n",
      "expected: the menu has no item \"Preferences...\" to choose (there are: Turn Off Stillpress, Preferences…, "}},
    {"an alert button that is not there",
     R"({"answerAlert": "Restore"}, {"move": [[1350, 11]], "speed": 800}, {"hold": "option"}, {"click": "left"},
        {"letGo": "option"}, {"rest": 0.5})",
     {"→ no button \"Restore\" to press\n",
      "expected: the alert has no button \"Restore\" to press (there are: OK, Restore Now)"}},
    {"an answer no menu takes",
     R"({"answerMenu": "Quit Stillpress"}, {"rest": 1})",
     {"expected: nothing showed to take the menu answer \"Quit Stillpress\""}},
};

class ScenarioFailures : public ::testing::TestWithParam<FailingStep> {};

}  // namespace

// A step that finds nothing to act on fails the run (exit 1, as for an unmet expectation) and
// the transcript says what there was to act on; the rest of the timeline still plays.
TEST_P(ScenarioFailures, AStepThatFindsNothingToActOnFailsTheRunAndSaysWhatThereWas) {
    const FailingStep& row = GetParam();
    const auto scenario = platform::sim::SimScenario::parseText(
        std::string(R"({"desktop": {"screens": [[0, 0, 1440, 900]]}, "settings": {"AutoClickOn": true},
            "steps": [)") +
            row.steps + R"(, {"set": {"SoundsVolume": 0.25}}]})",
        "failing.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 1) << out.str();
    const std::string transcript = out.str();
    for (const char* line : row.told)
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\nin:\n" << transcript;
    EXPECT_NE(transcript.find("setting: SoundsVolume = 0.25"), std::string::npos) << transcript;
}
INSTANTIATE_TEST_SUITE_P(, ScenarioFailures, ::testing::ValuesIn(kFailingSteps), rowsNamedBy(&FailingStep::what));
