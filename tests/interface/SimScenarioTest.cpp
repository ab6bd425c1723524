#include "platform/sim/SimScenario.h"

#include <gtest/gtest.h>

#include <string>

using platform::sim::SimScenario;
using platform::sim::SimScenarioError;
using Kind = platform::sim::SimScenarioStep::Kind;

namespace {

const std::string kDesktop = R"("desktop": {"applications": [{"name": "Editor", "windows": [
    {"title": "Doc", "frame": [100, 100, 400, 300],
     "children": [{"role": "AXButton", "title": "Save", "frame": [120, 130, 80, 30]}]}]}]})";

std::string scenarioWith(const std::string& steps) { return "{" + kDesktop + R"(, "steps": [)" + steps + "]}"; }

std::string errorOf(const std::string& text) {
    try {
        SimScenario::parseText(text, "road.json");
    } catch (const SimScenarioError& e) {
        return e.what();
    }
    return "(parsed)";
}

}  // namespace

TEST(SimScenarioTest, AWellFormedScenarioGivesItsStepsWithTheirTimes) {
    SimScenario s = SimScenario::parseText(
        "{" + kDesktop + R"(, "settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.5}, "trusted": false,
          "steps": [{"move": [[150, 145], [160, 150]], "speed": 400}, {"after": 0.5, "rest": 1},
                    {"at": 3, "tap": "shift", "for": 0.2}, {"type": ["x", "Escape", 40]},
                    {"hang": "Editor"}, {"snapshot": "after-tap"}, {"choose": "Double-Click"}]})",
        "road.json");
    EXPECT_EQ(s.name, "road");
    EXPECT_FALSE(s.trusted);
    EXPECT_EQ(s.settings.at("AutoClickOn").boolValue(), true);
    EXPECT_EQ(s.settings.at("DwellTimeSeconds").doubleValue(), 0.5);
    ASSERT_EQ(s.steps.size(), 7u);
    EXPECT_EQ(s.steps[0].kind, Kind::move);
    EXPECT_EQ(s.steps[0].path.size(), 2u);
    EXPECT_EQ(s.steps[0].speed, 400);
    EXPECT_EQ(s.steps[1].after, 0.5);
    EXPECT_EQ(s.steps[2].at, 3.0);
    EXPECT_EQ(s.steps[2].modifier, platform::kEventFlagMaskShift);
    EXPECT_EQ(s.steps[2].seconds, 0.2);
    EXPECT_EQ(s.steps[3].keys, (std::vector<uint16_t>{7, platform::kKeyCodeEscape, 40}));
    EXPECT_EQ(s.steps[5].text, "after-tap");
}

TEST(SimScenarioTest, ExpectationsAndInputsOfATesterParse) {
    SimScenario s = SimScenario::parseText("{" + kDesktop + R"(, "pointer": [5, 6], "events": true,
          "steps": [{"expect": "click:", "keep": true, "time": 2.5, "tolerance": 0.1},
                    {"expectNot": "refused:", "within": 2}, {"activate": "Editor"},
                    {"post": "key", "from": "Editor", "key": "c", "modifiers": ["command", "shift"]},
                    {"post": "press", "from": "Editor", "point": [7, 8], "button": "right"},
                    {"unset": ["DwellTimeSeconds", "AutoClickOn"]}, {"pen": true}, {"terminate": true},
                    {"pressButton": "Continue"}, {"windows": true}, {"expect": "x"},
                    {"record": "Double Click", "key": "F5", "modifiers": ["option"]},
                    {"pick": "Tick", "from": "Clicks:"}, {"loginItems": []}],
          "missingResources": ["About.json"], "missingInfoKeys": ["CFBundleShortVersionString"]})",
                                           "road.json");
    EXPECT_EQ(s.pointer, (platform::Point{5, 6}));
    EXPECT_TRUE(s.events);
    ASSERT_EQ(s.steps.size(), 14u);
    EXPECT_TRUE(s.steps[0].keep);
    EXPECT_EQ(s.steps[0].time, 2.5);
    EXPECT_EQ(s.steps[0].tolerance, 0.1);
    EXPECT_EQ(s.steps[1].kind, Kind::expectNot);
    EXPECT_EQ(s.steps[1].within, 2.0);
    EXPECT_EQ(s.steps[2].text, "Editor");
    EXPECT_EQ(s.steps[3].posted.key, 8);
    EXPECT_EQ(s.steps[3].posted.modifiers, platform::kEventFlagMaskCommand | platform::kEventFlagMaskShift);
    EXPECT_EQ(s.steps[4].posted.at, (platform::Point{7, 8}));
    EXPECT_EQ(s.steps[4].posted.button, 1);
    EXPECT_EQ(s.steps[5].settingKeys, (std::vector<std::string>{"DwellTimeSeconds", "AutoClickOn"}));
    EXPECT_TRUE(s.steps[6].inProximity);
    EXPECT_EQ(s.steps[7].kind, Kind::terminate);
    EXPECT_EQ(s.steps[8].text, "Continue");
    EXPECT_EQ(s.steps[9].kind, Kind::windows);
    EXPECT_FALSE(s.steps[10].keep);
    EXPECT_FALSE(s.steps[10].time);
    EXPECT_EQ(s.steps[11].keys, (std::vector<uint16_t>{96}));
    EXPECT_EQ(s.steps[11].modifier, platform::kEventFlagMaskAlternate);
    EXPECT_EQ(s.steps[12].text, "Tick");
    EXPECT_EQ(s.steps[12].target, "Clicks:");
    EXPECT_EQ(s.steps[13].paths, std::vector<std::string>{});
    EXPECT_EQ(s.missingResources, std::vector<std::string>{"About.json"});
    EXPECT_EQ(s.missingInfoKeys, std::vector<std::string>{"CFBundleShortVersionString"});
}

// Every error names the file, the place and what is wrong; none lets a scenario half-run.
TEST(SimScenarioTest, ErrorsNameTheFileTheStepAndTheFault) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"[", "road.json: not JSON"},
        {"[]", "road.json: a scenario must be an object"},
        {R"({"steps": [], "colour": 1})", "road.json: unknown key \"colour\""},
        {R"({"desktop": {}})", "road.json: steps must be a list"},
        {R"({"desktop": {}, "fixture": "x.json", "steps": []})", "road.json: a desktop or a fixture, not both"},
        {R"({"fixture": "missing.json", "steps": []})", "road.json: cannot read missing.json"},
        {R"({"settings": [1], "steps": []})", "road.json: settings must be an object"},
        {R"({"firstRun": "yes", "steps": []})", "road.json: firstRun must be true or false"},
        {R"({"desktop": {"screens": [[0, 0, 0, 10]]}, "steps": []})", "road.json: desktop: a screen needs a size"},
        {R"({"desktop": {"applications": [{"windows": [{"title": "x"}]}]}, "steps": []})", "road.json: desktop: "},
        {R"({"desktop": {"open": ["nothing"]}, "steps": []})",
         "road.json: desktop: no element with id \"nothing\" to open"},
        {scenarioWith(R"({"rest": 1}, {"press": "middle finger"})"), "road.json: step 2: a button is left, right"},
        {scenarioWith(R"({"move": []})"), "road.json: step 1: move needs a path"},
        {scenarioWith(R"({"move": [[1, 2]], "speed": 0})"), "road.json: step 1: speed must be positive"},
        {scenarioWith(R"({"rest": -1})"), "road.json: step 1: rest must not be negative"},
        {scenarioWith(R"({"rest": 1, "click": "left"})"), "road.json: step 1: one action per step"},
        {scenarioWith(R"({"at": 1})"), "road.json: step 1: no action"},
        {scenarioWith(R"({"rest": 1, "speed": 3})"), "road.json: step 1: unknown key \"speed\" in a rest step"},
        {scenarioWith(R"({"at": 1, "after": 1, "rest": 1})"), "road.json: step 1: a step has at or after"},
        {scenarioWith(R"({"type": "F13"})"), "road.json: step 1: no key \"F13\""},
        {scenarioWith(R"({"tap": "hyper"})"), "road.json: step 1: a modifier is shift"},
        {scenarioWith(R"({"touch": 0})"), "road.json: step 1: touch takes a number of fingers"},
        {scenarioWith(R"({"permission": "maybe"})"), "road.json: step 1: permission is true"},
        {scenarioWith(R"({"hang": "Mail"})"), "road.json: step 1: no application named \"Mail\""},
        {scenarioWith(R"({"set": {}})"), "road.json: step 1: set needs at least one setting"},
        {scenarioWith(R"({"set": {"DwellTimeSeconds": null}})"), "road.json: step 1: a setting cannot be null"},
        {scenarioWith(R"({"snapshot": "../escape"})"), "road.json: step 1: a snapshot name is letters"},
        {scenarioWith(R"("rest")"), "road.json: step 1: a step must be an object"},
        {R"({"pointer": [1], "steps": []})", "road.json: a point is [x, y]"},
        {R"({"events": 1, "steps": []})", "road.json: events is true or false"},
        {scenarioWith(R"({"expect": "x", "tolerance": 1})"), "road.json: step 1: a tolerance needs a time"},
        {scenarioWith(R"({"expect": "x", "within": 1})"), "road.json: step 1: unknown key \"within\" in a expect"},
        {scenarioWith(R"({"expectNot": "x", "within": -1})"), "road.json: step 1: within must not be negative"},
        {scenarioWith(R"({"activate": "Mail"})"), "road.json: step 1: no application named \"Mail\""},
        {scenarioWith(R"({"post": "move"})"), "road.json: step 1: post needs the application it comes from"},
        {scenarioWith(R"({"post": "wiggle", "from": "Editor"})"), "road.json: step 1: post takes move, press"},
        {scenarioWith(R"({"post": "key", "from": "Editor"})"), "road.json: step 1: a posted key needs its key"},
        {scenarioWith(R"({"post": "flags", "from": "Editor", "modifiers": "shift"})"),
         "road.json: step 1: modifiers is a list"},
        {scenarioWith(R"({"unset": []})"), "road.json: step 1: unset needs at least one setting"},
        {scenarioWith(R"({"pen": "near"})"), "road.json: step 1: pen (in proximity) is true or false"},
        {scenarioWith(R"({"terminate": false})"), "road.json: step 1: terminate takes true"},
        {scenarioWith(R"({"windows": 1})"), "road.json: step 1: windows takes true"},
        {scenarioWith(R"({"describe": false})"), "road.json: step 1: describe (true, or a window's name) must be"},
        {scenarioWith(R"({"record": "Click"})"), "road.json: step 1: record needs the key to press"},
        {scenarioWith(R"({"record": "Click", "key": "F5", "modifiers": ["hyper"]})"),
         "road.json: step 1: a modifier is shift"},
        {scenarioWith(R"({"pick": "Tick"})"), "road.json: step 1: pick needs the pop-up button it is in"},
        {scenarioWith(R"({"selectRow": ""})"), "road.json: step 1: selectRow (what the row shows) must be a name"},
        {scenarioWith(R"({"script": "get enabled\nend tell"})"), "road.json: step 1: a script step is one command"},
        {scenarioWith(R"({"reopen": 1})"), "road.json: step 1: reopen takes true"},
        {scenarioWith(R"({"loginItems": "/Applications/Mail.app"})"), "road.json: step 1: loginItems is the list"},
        {R"({"missingResources": ["../Info.plist"], "steps": []})", "road.json: a missing resource is a file"},
        {R"({"missingResources": ["Info.plist"], "steps": []})", "road.json: a missing resource is a file"},
        {R"({"missingResources": ["Nothing.json"], "steps": []})", "road.json: the bundle has no resource Nothing"},
        {R"({"missingInfoKeys": ["CFBundleNothing"], "steps": []})", "road.json: the bundle's Info.plist has no key"},
    };
    for (const auto& c : cases) {
        const std::string error = errorOf(c.text);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\n  gave: " << error;
    }
}
