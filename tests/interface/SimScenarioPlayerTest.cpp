#include "platform/events/Event.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimScenario.h"
#include "platform/sim/SimScenarioPlayer.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace platform;
using namespace platform::sim;

namespace {

// A session built from a scenario whose "program" posts what each choose step names, so that
// the transcript can be checked without the engine.
struct PlayedWorld {
    Session session;
    SimTranscript transcript{session.clock().now()};
    std::unique_ptr<SimSessionNarrator> narrator;
    std::vector<std::string> unmet;
    std::vector<std::string> snapshots;

    // The program marks its own events with this.
    static constexpr uint64_t kMarker = 0x5157;

    // `topLevel`: more keys of the scenario, each followed by a comma.
    explicit PlayedWorld(const std::string& steps, const std::string& topLevel = "") {
        const SimScenario scenario = SimScenario::parseText(R"({"desktop": {"applications": [{"name": "Editor",
            "active": true, "windows": [{"title": "Doc", "frame": [100, 100, 400, 300], "children": [
            {"role": "AXButton", "title": "Save", "frame": [120, 130, 80, 30]}]}]}, {"name": "Notes"}]},
            "settings": {"AutoClickOn": true}, )" + topLevel + R"( "steps": [)" +
                                                                steps + "]}",
                                                            "played.json");
        SimScenarioPlayer::buildWorld(session, scenario);
        narrator = std::make_unique<SimSessionNarrator>(session, transcript);
        if (scenario.events) narrator->narrateReceivedEvents(kMarker);
        SimScenarioPlayer player(session, transcript, *narrator);
        SimScenarioPlayer::Hooks hooks;
        hooks.choose = [this](const std::string& what) { return post(what); };
        hooks.choices = [] {
            return std::vector<std::string>{"click", "shift-click", "double", "press", "release", "copy"};
        };
        hooks.snapshot = [this](const std::string& name) { snapshots.push_back(name); };
        unmet = player.play(scenario, hooks);
    }

    void postMouse(EventType type, int64_t clickState, EventFlags flags = 0) {
        EventRef e = Event::makeMouse(nullptr, type, session.events().pointerLocation(), 0);
        e->setIntegerValueField(kMouseEventClickState, clickState);
        e->setIntegerValueField(kEventSourceUserData, static_cast<int64_t>(kMarker));
        e->setFlags(flags);
        session.events().postAs(session.ownApplication().pid(), EventTapLocation::Session, std::move(e));
    }
    void postKey(uint16_t code, bool down, EventFlags flags) {
        EventRef e = Event::makeKeyboard(nullptr, code, down);
        e->setFlags(flags);
        session.events().postAs(session.ownApplication().pid(), EventTapLocation::Session, std::move(e));
    }
    bool post(const std::string& what) {
        if (what == "click" || what == "shift-click") {
            narrator->willPost("Click");
            const EventFlags flags = what == "click" ? 0 : kEventFlagMaskShift;
            postMouse(kEventLeftMouseDown, 1, flags);
            postMouse(kEventLeftMouseUp, 1, flags);
        } else if (what == "double") {
            narrator->willPost("Double-Click");
            for (int64_t n = 1; n <= 2; ++n) {
                postMouse(kEventLeftMouseDown, n);
                postMouse(kEventLeftMouseUp, n);
            }
        } else if (what == "press") {
            narrator->willPost("Drag");
            postMouse(kEventLeftMouseDown, 1);
        } else if (what == "release") {
            postMouse(kEventLeftMouseUp, 1);
        } else if (what == "copy") {
            postKey(8, true, kEventFlagMaskCommand);
            postKey(8, false, kEventFlagMaskCommand);
        } else {
            return false;
        }
        return true;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> text;
        for (const SimTranscriptLine& line : transcript.lines()) text.push_back(transcript.format(line));
        return text;
    }
};

}  // namespace

TEST(SimScenarioPlayerTest, TheTranscriptTellsWhatTheProgramPostedAndWhatChanged) {
    PlayedWorld w(R"({"move": [[160, 145]], "speed": 1000}, {"choose": "click"},
        {"after": 0.5, "choose": "double"}, {"at": 2, "choose": "shift-click"},
        {"move": [[300, 110]], "speed": 1000}, {"choose": "press"}, {"move": [[300, 250]], "speed": 1000},
        {"choose": "release"}, {"choose": "copy"}, {"choose": "paste"},
        {"permission": false}, {"hang": "Editor"}, {"set": {"DwellTimeSeconds": 2, "AutoClickOn": false}},
        {"snapshot": "end"})");
    EXPECT_EQ(
        w.lines(),
        (std::vector<std::string>{
            "  0.000  clicking: on",
            "  0.638  chosen: click",
            "  0.638  click: Click at (160, 145) on AXButton \"Save\" in Editor (press+release)",
            "  1.138  chosen: double",
            "  1.138  click: Double-Click at (160, 145) on AXButton \"Save\" in Editor (press+release x2)",
            "  2.000  chosen: shift-click",
            "  2.000  click: Click at (160, 145) with Shift on AXButton \"Save\" in Editor (press+release)",
            "  2.144  chosen: press",
            "  2.144  press: Drag at (300, 110) on AXWindow \"Doc\" in Editor (press)",
            "  2.284  chosen: release",
            "  2.284  drop: Drag at (300, 250) on AXWindow \"Doc\" in Editor (release)",
            "  2.284  chosen: copy",
            "  2.284  key: Command-c down to Editor",
            "  2.284  key: Command-c up to Editor",
            "  2.284  chosen: paste",
            "  2.284  expected: no click named \"paste\" to choose (there are: click, shift-click, double, press, "
            "release, copy)",
            "  2.284  permission: revoked",
            "  2.284  application: Editor hangs",
            "  2.284  clicking: off",
            "  2.284  setting: DwellTimeSeconds = 2",
        }));
    EXPECT_EQ(w.snapshots, std::vector<std::string>{"end"});
    // A click the program does not have fails the run; the timeline goes on.
    EXPECT_EQ(w.unmet, std::vector<std::string>{"choose paste"});
}

TEST(SimScenarioPlayerTest, AnExpectationIsMetOnlyByLinesSinceTheLastOne) {
    PlayedWorld w(R"({"set": {"DwellTimeSeconds": 2}}, {"expect": "DwellTimeSeconds = 2"},
        {"expect": "DwellTimeSeconds = 2"}, {"expect": "click:"})");
    EXPECT_EQ(w.unmet, (std::vector<std::string>{"DwellTimeSeconds = 2", "click:"}));
    EXPECT_EQ(w.lines().back(), "  0.000  expected: not seen: click:");
}

namespace {

struct ExpectationCase {
    const char* what;
    const char* steps;
    std::vector<std::string> unmet;
};
const ExpectationCase kExpectationCases[] = {
    {"a kept expectation leaves its lines for the next one",
     R"({"set": {"DwellTimeSeconds": 2}}, {"at": 1, "choose": "click"},
        {"expect": "DwellTimeSeconds = 2", "keep": true}, {"expect": "click:"}, {"expect": "click:"})",
     {"click:"}},
    {"a time and its tolerance",
     R"({"at": 1, "choose": "click"}, {"expect": "click:", "time": 1.02, "tolerance": 0.05, "keep": true},
        {"expect": "click:", "time": 1.02, "keep": true}, {"expect": "click: Click", "time": 1})",
     {"click:"}},
    {"nothing seen in the window from the step on or since the last expectation",
     R"({"at": 1, "choose": "click"}, {"after": 0.5, "expectNot": "click:", "within": 2},
        {"expectNot": "clicking:"}, {"expect": "click:"}, {"choose": "click"}, {"expectNot": "click:"},
        {"after": 0.1, "expectNot": "click:", "within": 1})",
     {"not clicking:", "not click:"}},
};

class SimScenarioPlayerExpectation : public ::testing::TestWithParam<ExpectationCase> {};

}  // namespace

TEST_P(SimScenarioPlayerExpectation, ExpectationsCanKeepTheirLinesNameATimeOrWantNothingSeen) {
    PlayedWorld w(GetParam().steps);
    EXPECT_EQ(w.unmet, GetParam().unmet);
}
INSTANTIATE_TEST_SUITE_P(, SimScenarioPlayerExpectation, ::testing::ValuesIn(kExpectationCases),
                         rowsNamedBy(&ExpectationCase::what));

// Inputs a tester needs: where the pointer starts, another application made active and posting,
// a setting removed; and, in the transcript, what each application received.
TEST(SimScenarioPlayerTest, TheTesterPlacesThePointerActivatesAndPostsAndSeesWhatApplicationsReceived) {
    PlayedWorld w(R"({"choose": "click"}, {"set": {"DwellTimeSeconds": 2}}, {"unset": "DwellTimeSeconds"},
        {"activate": "Notes"}, {"post": "key", "from": "Editor", "key": "c", "modifiers": ["command"]},
        {"post": "move", "from": "Notes", "point": [170, 150]})",
                  R"("pointer": [160, 145], "events": true,)");
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "  0.000  clicking: on",
                             "  0.000  chosen: click",
                             "  0.000  Editor: left down at (160, 145), click 1, own; holds left",
                             "  0.000  Editor: left up at (160, 145), click 1, own; holds nothing",
                             "  0.000  setting: DwellTimeSeconds = 2",
                             "  0.000  setting: DwellTimeSeconds = null",
                             "  0.000  application: Notes is made active",
                             "  0.000  Notes: key down c, with Command, from Editor",
                             "  0.000  Notes: key up c, with Command, from Editor",
                             "  0.000  Editor: moved to (170, 150), from Notes",
                             // The click is told once it is sure to be no double click.
                             "  0.000  click: Click at (160, 145) on AXButton \"Save\" in Editor (press+release)",
                         }));
    EXPECT_FALSE(w.session.defaults().persistentDomain().contains("DwellTimeSeconds"));
    EXPECT_EQ(w.session.workspace().frontmostApplicationPid(), w.session.workspace().runningApplications().back().pid);
}
