#include "tests/engine/EngineWorld.h"

#include "app/engine/SPTriggerable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

using platform::EventFlags;
using platform::Point;
using platform::sim::SimAnswer;

const char* const kChoices[] = {"Click",       "Double-Click", "Triple-Click",    "Drag",           "HeldDrag",
                                "Shift-Click", "Control-Drag", "Click-With-Copy", "Drag-With-Cut",  "Lock",
                                "Denied",      "ToggleOption", "ToggleShift",     "Drag-Toggle",    "HeldDrag-Toggle",
                                "No-Click",    "Release",      "Mouse-Up",        "Control-Release"};
const char* const kShortcuts[] = {"Click",   "Lock",          "Drag-Toggle",     "HeldDrag-Toggle",
                                  "FnEquiv", "ToggleControl", "Control-Release", "Double-Click"};
const EventFlags kModifiers[] = {platform::kEventFlagMaskShift, platform::kEventFlagMaskControl,
                                 platform::kEventFlagMaskAlternate, platform::kEventFlagMaskCommand,
                                 platform::kEventFlagMaskSecondaryFn};
// The four corners and the four sides of the 1440 x 900 screen, where clicks are refused.
const Point kScreenSides[] = {{0, 0},   {1439, 0},  {0, 899}, {1439, 899}, {2, 3},
                              {720, 0}, {720, 899}, {0, 450}, {1439, 450}, {700, 898}};
// A plain drag or a held one ends within this many steps of any mix, whatever comes between.
constexpr int kMaxStepsDragging = 60;
constexpr int kStepsPerSeed = 100;
// The pointer's pace, in points a second: ten times a hand's, since a move costs a pass of the
// event pipeline per 10 ms sample and the places, not the samples between them, make the mix.
constexpr double kPace = 4000;
constexpr int kDefaultSeeds = 4;

// The seeds: 1 to kDefaultSeeds unless the environment asks for others (CTest runs 1 to 1000 in
// ranges, engine.random.* in CMakeLists.txt). A failure prints the steps of its seed and the line
// that replays it alone:
//   STILLPRESS_RANDOM_SEED=17                                        that one seed
//   STILLPRESS_RANDOM_SEEDS=200                                      seeds 1 to 200
//   STILLPRESS_RANDOM_FIRST_SEED=5001 STILLPRESS_RANDOM_SEEDS=1000   seeds 5001 to 6000
// tests/support/README.md shows a sweep of one process per seed.
std::vector<uint32_t> seedsToRun() {
    const auto number = [](const char* name, unsigned long otherwise) {
        const char* text = std::getenv(name);
        return text ? std::strtoul(text, nullptr, 10) : otherwise;
    };
    if (std::getenv("STILLPRESS_RANDOM_SEED")) return {static_cast<uint32_t>(number("STILLPRESS_RANDOM_SEED", 1))};
    const unsigned long first = number("STILLPRESS_RANDOM_FIRST_SEED", 1);
    const unsigned long count = std::max(1ul, number("STILLPRESS_RANDOM_SEEDS", kDefaultSeeds));
    std::vector<uint32_t> seeds;
    for (unsigned long i = 0; i < count; ++i) seeds.push_back(static_cast<uint32_t>(first + i));
    return seeds;
}

// The buttons and modifiers each application believes held, for the messages.
std::string beliefs(EngineWorld& w) {
    std::string text;
    for (const platform::RunningApplication& app : w.world.session.workspace().runningApplications()) {
        const platform::sim::Application* application = w.world.session.workspace().application(app.pid);
        if (!application || application->received().believesNothingHeld()) continue;
        platform::sim::SimReceivedEvent now;
        now.buttonsHeld = application->received().buttonsHeld();
        now.modifiersHeld = application->received().modifiersHeld();
        text += " " + app.localizedName + " holds " + platform::sim::SimEventsNarrator::belief(now) + ";";
    }
    return text.empty() ? " nothing held" : text;
}

// What no application may believe once a step is over and the user holds nothing: a button, unless
// the program's own drag presses the left one; a modifier, unless the program applies it.
void expectNothingHeldButWhatTheProgramHolds(EngineWorld& w, bool programRuns) {
    const bool dragging = programRuns && w.engine().isDragging();
    const EventFlags applied = programRuns ? w.engine().modifierController().flags() : 0;
    for (const platform::RunningApplication& app : w.world.session.workspace().runningApplications()) {
        const platform::sim::Application* application = w.world.session.workspace().application(app.pid);
        if (!application) continue;
        for (int64_t button : application->received().buttonsHeld())
            ASSERT_TRUE(dragging && button == 0)
                << app.localizedName << " holds button " << button << ";" << beliefs(w);
        ASSERT_EQ(application->received().modifiersHeld() & ~applied, 0u) << app.localizedName << ";" << beliefs(w);
    }
}

// A point as the steps tell it.
std::string place(Point p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
}

std::string flagNames(EventFlags flags) {
    platform::sim::SimReceivedEvent held;
    held.modifiersHeld = flags;
    return platform::sim::SimEventsNarrator::belief(held);
}

// The engine's state after a step, for the steps that led to a failure.
std::string engineState(EngineWorld& w) {
    SPEngine& engine = w.engine();
    std::string state = engine.stillpressOn() ? "on" : "off";
    state += ", " + w.selected();
    if (engine.isDragging()) state += engine.holdDrag() ? ", held drag" : ", dragging";
    if (const EventFlags flags = engine.modifierController().flags()) state += ", modifier " + flagNames(flags);
    if (engine.lockModifier()) state += " latched";
    if (engine.lockCurrentClick()) state += ", click locked";
    return state;
}

// What the editor received during a step, one event a line (runs of moves left out).
std::string receivedSince(EngineWorld& w, uint64_t after) {
    std::string text;
    for (const platform::sim::SimReceivedEvent& e : w.editor.received().since(after)) {
        if (e.type == platform::kEventMouseMoved || e.type == platform::kEventLeftMouseDragged ||
            e.type == platform::kEventRightMouseDragged || e.type == platform::kEventOtherMouseDragged)
            continue;
        text += "        " + platform::sim::SimEventsNarrator::describe(e, VXOwnEventMarker(), "") + "; holds " +
                platform::sim::SimEventsNarrator::belief(e) + "\n";
    }
    return text;
}

// One seed's run of mixed input: dwells anywhere (screen corners and sides too), moves, choices
// and shortcuts, quick modifier taps and held modifiers, typing and Escape, the user's own
// clicks and the user pressing the very button the program drags, switching on and off,
// permission lost and given, an application that hangs and answers again, settings changed
// (also in the middle of a drag), the trackpad, the pen, and the program quitting and starting
// again. After every step no application believes anything held but what the program holds,
// and nothing at all while clicking is off; a drag ends within kMaxStepsDragging steps. `steps`
// tells each step, the engine after it and what the editor received meanwhile.
void runSeed(uint32_t seed, std::string& steps) {
    EngineWorld w;
    w.pace = kPace;
    auto& editorInterface = w.world.session.accessibility().application(w.editor.pid());
    auto& window = editorInterface.addWindow("Letter", {80, 80, 960, 660});
    window.addChild("AXTextArea").setFrame({100, 120, 900, 600});
    window.addChild("AXScrollBar").setFrame({1000, 120, 20, 600});
    std::mt19937 random(seed);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto point = [&] {
        if (pick(6) == 0) return kScreenSides[pick(std::size(kScreenSides))];
        return Point{100.0 + pick(940), 100.0 + pick(620)};
    };
    int fingers = 0;
    int stepsDragging = 0;
    for (int step = 0; step < kStepsPerSeed; ++step) {
        const int action = pick(20);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", action " +
                     std::to_string(action));
        const uint64_t receivedBefore = w.editor.received().count();
        std::string what;
        bool quit = false;
        switch (action) {
            case 0:
            case 1:
            case 2:
            case 3: {
                // Drawn in the order the seeds always drew them.
                const double rest = 0.3 + pick(10) * 0.1;
                const Point at = point();
                what = "rest at " + place(at) + " for " + std::to_string(rest).substr(0, 3) + " s";
                w.dwellAt(at, rest);
                break;
            }
            case 4: {
                const Point at = point();
                what = "move to " + place(at);
                w.moveTo(at);
                break;
            }
            case 5: {
                const char* name = kChoices[pick(std::size(kChoices))];
                what = std::string("choose ") + name;
                w.select(name);
                break;
            }
            case 6: {
                const char* name = kShortcuts[pick(std::size(kShortcuts))];
                what = std::string("shortcut ") + name;
                if (SPTriggerable* entry = w.engine().entryNamed(name)) {
                    w.engine().shortcutWillFire(name);
                    entry->performTriggeredActionFromKeyboard();
                }
                break;
            }
            case 7: {
                const double held = 0.05 + pick(6) * 0.1;
                const EventFlags flag = kModifiers[pick(std::size(kModifiers))];
                what = "tap " + flagNames(flag) + " for " + std::to_string(held).substr(0, 4) + " s";
                w.user().tapModifier(flag, held);
                break;
            }
            case 8: {
                const EventFlags flag = kModifiers[pick(4)];
                const Point at = point();
                what = "hold " + flagNames(flag) + " through a rest at " + place(at);
                w.user().holdModifier(flag);
                w.dwellAt(at);
                w.user().releaseModifier(flag);
                break;
            }
            case 9: {
                const bool escape = pick(2) != 0;
                what = escape ? "type Escape" : "type a letter";
                w.user().typeKey(escape ? platform::kKeyCodeEscape : 8);
                break;
            }
            case 10: {
                const int button = pick(3);
                what = "click button " + std::to_string(button) + " by hand";
                w.user().click(button);
                break;
            }
            case 11: {
                // The user presses the button the program may be dragging with, moves, lets go.
                const Point at = point();
                what = "press left by hand, move to " + place(at) + ", let go";
                w.user().press(0);
                w.moveTo(at);
                w.user().release(0);
                break;
            }
            case 12:
                what = w.engine().stillpressOn() ? "switch off" : "switch on";
                w.engine().setStillpressOn(!w.engine().stillpressOn());
                break;
            case 13: {
                const bool trusted = pick(3) != 0;
                const bool refresh = pick(2) != 0;
                what = std::string(trusted ? "permission given" : "permission taken") + (refresh ? ", read" : "");
                w.world.session.setAccessibilityTrusted(trusted);
                if (refresh) VXUniversalAccessHelper::sharedInstance().refreshState();
                break;
            }
            case 14:
                what = "permission given, read, switch on";
                w.world.session.setAccessibilityTrusted(true);
                VXUniversalAccessHelper::sharedInstance().refreshState();
                w.engine().setStillpressOn(true);
                break;
            case 15: {
                const bool hangs = pick(3) == 0;
                const double after = hangs ? 0 : 0.02 * pick(10);
                what = hangs ? "the editor hangs"
                             : "the editor answers after " + std::to_string(after).substr(0, 4) + " s";
                editorInterface.setAnswer(hangs ? SimAnswer::hanging() : SimAnswer::after(after));
                break;
            }
            case 16: {
                const int which = pick(5);
                if (which == 0) {
                    const double dwell = 0.3 + pick(8) * 0.1;
                    what = "set DwellTimeSeconds " + std::to_string(dwell).substr(0, 3);
                    EngineWorld::defaults().setDouble("DwellTimeSeconds", dwell);
                }
                const auto setBool = [&](const char* key, bool value) {
                    what = std::string("set ") + key + (value ? " YES" : " NO");
                    EngineWorld::defaults().setBool(key, value);
                };
                if (which == 1) {
                    const int click = pick(2);
                    what = "set DefaultClick " + std::to_string(click);
                    EngineWorld::defaults().setInteger("DefaultClick", click);
                }
                if (which == 2) setBool("ModifiersOn", pick(3) != 0);
                if (which == 3) setBool("AutoDragOn", pick(2) != 0);
                if (which == 4) setBool("AvoidEdgesWhenDragging", pick(2) != 0);
                break;
            }
            case 17: {
                // Fingers come down on the trackpad, or all lift.
                std::vector<platform::Touch> touches;
                const int down = fingers == 0 ? 1 + pick(3) : 0;
                for (int i = 0; i < std::max(down, fingers); ++i)
                    touches.push_back({static_cast<uint64_t>(i + 1), 1,
                                       down ? platform::kTouchPhaseBegan : platform::kTouchPhaseEnded});
                what = down ? std::to_string(down) + " fingers on the trackpad" : "fingers lift";
                fingers = down;
                w.user().gesture(std::move(touches));
                break;
            }
            case 18: {
                const bool near = pick(2) != 0;
                what = near ? "pen comes near" : "pen goes away";
                w.user().tabletProximity(near);
                break;
            }
            case 19:
                // The program quits as the application ends it: the drag dropped, then the engine
                // gone; and the user starts it again.
                what = "quit and start again";
                w.engine().clickMachine().performDropNow();
                SPEngine::destroySharedInstance();
                quit = true;
                break;
        }
        w.finish();
        steps += "  " + std::to_string(step) + ". " + what + "\n" + receivedSince(w, receivedBefore);
        expectNothingHeldButWhatTheProgramHolds(w, !quit);
        if (quit) w.startEngine();
        steps += "     then " + engineState(w) + "\n";
        if (testing::Test::HasFatalFailure()) return;
        const bool dragging = w.engine().isDragging();
        stepsDragging = dragging ? stepsDragging + 1 : 0;
        ASSERT_LE(stepsDragging, kMaxStepsDragging) << "a drag that does not end;" << beliefs(w);
        if (!w.engine().stillpressOn()) {
            ASSERT_FALSE(dragging);
            ASSERT_EQ(beliefs(w), " nothing held");
        }
    }
    steps += "  at the end: switch off\n";
    w.engine().setStillpressOn(false);
    w.finish();
    EXPECT_EQ(beliefs(w), " nothing held");
}

TEST(SPEngineRandom, NoMixOfInputLeavesAnApplicationBelievingAButtonOrAModifierHeld) {
    for (uint32_t seed : seedsToRun()) {
        std::string steps;
        runSeed(seed, steps);
        if (HasFailure()) {
            ADD_FAILURE() << "seed " << seed << " failed after these steps:\n"
                          << steps << "replay with STILLPRESS_RANDOM_SEED=" << seed;
            return;
        }
    }
}

// The user presses the very button the program is dragging with. The tap takes that press out
// of the stream and the program posts nothing more: the application has seen one press (the
// program's) and sees the user's moves as drags and the user's release as its end, so it holds
// exactly what the user holds. Sound: the user simply carries the drag on by hand.
TEST(SPEngineRandom, TheUserWhoPressesTheDraggedButtonCarriesTheDragOnByHand) {
    EngineWorld w;
    w.select("Drag");
    w.dwellAt({300, 240});
    ASSERT_TRUE(w.engine().isDragging());
    w.user().press(0);
    w.finish();
    EXPECT_FALSE(w.engine().isDragging());
    EXPECT_EQ(w.editorHolds(), "left");
    w.moveTo({420, 300});
    w.user().release(0);
    w.finish();
    EXPECT_EQ(w.editorHolds(), "nothing");
    std::vector<std::string> seen;
    for (const platform::sim::SimReceivedEvent& e : w.editor.received().events())
        if (e.type != platform::kEventMouseMoved)
            seen.push_back(platform::sim::SimEventsNarrator::describe(e, VXOwnEventMarker(), ""));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "left down at (300, 240), click 1, own");
    EXPECT_EQ(seen[1], "left dragged to (300, 240)") << "the user's moves, not the program's";
    EXPECT_EQ(seen.back(), "left up at (420, 300), click 1") << "the user's release";
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& s) { return s.find(" down ") != std::string::npos; }),
              1);
}

}  // namespace
