#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>

// The built-in demo shows the main road: a click on a button, a double click on a word, a window
// dragged by its title strip, a refusal in a screen corner and a Shift-click chosen by a quick
// Shift tap.
TEST(DemoScenarioTest, TheDemoShowsTheMainRoad) {
    const auto scenario =
        platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" / "demo.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    const std::string transcript = out.str();
    for (const char* road : {
             "click: Click at (185, 161) on AXButton \"Save\" in Editor (press+release)",
             "click: Double-Click at (249, 221) on AXStaticText \"reader,\" in Editor (press+release x2)",
             "press: Drag at (1070, 171) on AXWindow \"Notes\" in Notes (press)",
             "drop: Drag at (900, 560) on AXWindow \"Notes\" in Notes (release)",
             "refused: Click at (1, 899): ",
             "click: Click at (285, 161) with Shift on AXButton \"Print\" in Editor (press+release)",
         })
        EXPECT_NE(transcript.find(road), std::string::npos) << road << "\nin:\n" << transcript;
}

// The whole program on a small road, to the letter: start-up, one click, one refusal, the counts
// saved at the quit.
TEST(DemoScenarioTest, ASmallScenarioGivesAnExactTranscript) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({"name": "small",
        "desktop": {"screens": [[0, 0, 1000, 800]], "applications": [{"name": "Editor", "active": true,
          "windows": [{"title": "Doc", "frame": [100, 100, 400, 300],
            "children": [{"role": "AXButton", "title": "Save", "frame": [120, 130, 80, 30]}]}]}]},
        "settings": {"AutoClickOn": true, "DwellTimeSeconds": 0.5, "SP2HasRunTutorial": true},
        "steps": [{"move": [[160, 145]], "speed": 1000}, {"rest": 1},
                  {"move": [[999, 799]], "speed": 2000}, {"rest": 1}]})",
                                                                "small.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0);
    EXPECT_EQ(out.str(),
              "scenario small\n"
              "  0.000  clicking: on\n"
              "  0.000  program: status item made\n"
              "  0.000  program: defaults registered\n"
              "  0.000  setting: ShortcutsDictionaryImported = YES\n"
              "  0.000  program: engine made\n"
              "  0.000  program: crash reporter started\n"
              "  0.000  program: crash reporter handed back\n"
              "  0.750  program: engine started\n"
              "  0.750  program: status item ready\n"
              "  0.750  program: clicks panel made\n"
              "  1.888  click: Click at (160, 145) on AXButton \"Save\" in Editor (press+release)\n"
              "  1.888  sound: Click1-Single at volume 0.50\n"
              "  3.420  refused: Click at (999, 799): Pointer is in corner of screen.\n"
              "  3.920  setting: ClickCountDwell = 1\n"
              "  3.920  program: terminated\n");
}

// A scenario of the first run meets the program as a new user does: the guide opens while the
// program starts, and the run is remembered as having happened.
TEST(DemoScenarioTest, AFirstRunOpensTheGuideAndIsRemembered) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({"name": "first", "firstRun": true,
        "desktop": {"screens": [[0, 0, 1000, 800]]}, "steps": [{"rest": 1}]})",
                                                                "first.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0);
    const std::string transcript = out.str();
    for (const char* line : {"0.000  setting: QFUsageHasRunBefore = YES\n", "0.000  guide: loading\n",
                             "0.750  guide: welcome\n", "0.750  guide: attention\n", "1.750  program: terminated\n"})
        EXPECT_NE(transcript.find(line), std::string::npos) << line << "\nin:\n" << transcript;
}

// Runs one after another in a process (as the tests make them) each start from scratch: the
// second hears its own settings, not the first one's.
TEST(DemoScenarioTest, ALaterRunInTheSameProcessFollowsItsOwnSettings) {
    auto scenario = [](const char* volume) {
        return platform::sim::SimScenario::parseText(std::string(R"({"desktop": {"screens": [[0, 0, 1000, 800]]},
            "settings": {"AutoClickOn": true}, "steps": [{"set": {"SoundsVolume": )") +
                                                         volume + R"(}}, {"move": [[500, 400]]}, {"rest": 2}]})",
                                                     "volume.json");
    };
    for (const char* volume : {"0.75", "0.25"}) {
        std::ostringstream out;
        EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario(volume), out), 0);
        EXPECT_NE(out.str().find(std::string("sound: Click1-Single at volume ") + volume + "\n"), std::string::npos)
            << out.str();
    }
}

// The status item in the menu bar, as a user meets it: resting on it switches clicking on, a
// click opens its menu, and choosing Quit there ends the program and the run.
TEST(DemoScenarioTest, TheStatusItemSwitchesOnByHoverAndItsMenuQuits) {
    const auto scenario = platform::sim::SimScenario::parseText(R"({"name": "status item",
        "desktop": {"screens": [[0, 0, 1000, 800]]}, "settings": {"AutoClickOn": false},
        "steps": [{"move": [[910, 11]]}, {"rest": 1.5}, {"answerMenu": "Quit Stillpress"},
                  {"click": "left"}, {"rest": 1}, {"move": [[500, 400]]}, {"rest": 2}]})",
                                                                "status.json");
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0);
    const std::string transcript = out.str();
    size_t from = 0;
    for (const char* line :
         {"clicking: on\n",
          "menu: Turn Off Stillpress, -, Preferences…, About Stillpress, -, Stillpress User Guide, "
          "Online Help, Video Tutorial, Send Feedback…, -, Quit Stillpress → chose \"Quit Stillpress\"\n",
          "program: terminated\n", "scenario: the program has quit: 3 steps not played\n"}) {
        const size_t at = transcript.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nin order in:\n" << transcript;
        if (at != std::string::npos) from = at;
    }
    EXPECT_EQ(transcript.find("click: "), std::string::npos) << transcript;
}
