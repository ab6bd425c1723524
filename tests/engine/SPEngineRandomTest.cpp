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
constexpr int kDefaultSeeds = 4;

// The environment may ask for more seeds ("STILLPRESS_RANDOM_SEEDS=200") or for one seed again
// ("STILLPRESS_RANDOM_SEED=17"), as a failure prints it.
std::vector<uint32_t> seedsToRun() {
    if (const char* one = std::getenv("STILLPRESS_RANDOM_SEED"))
        return {static_cast<uint32_t>(std::strtoul(one, nullptr, 10))};
    int count = kDefaultSeeds;
    if (const char* many = std::getenv("STILLPRESS_RANDOM_SEEDS")) count = std::max(1, std::atoi(many));
    std::vector<uint32_t> seeds;
    for (int i = 1; i <= count; ++i) seeds.push_back(static_cast<uint32_t>(i));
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

// One seed's run of mixed input: dwells anywhere (screen corners and sides too), moves, choices
// and shortcuts, quick modifier taps and held modifiers, typing and Escape, the user's own
// clicks and the user pressing the very button the program drags, switching on and off,
// permission lost and given, an application that hangs and answers again, settings changed
// (also in the middle of a drag), the trackpad, the pen, and the program quitting and starting
// again. After every step no application believes anything held but what the program holds,
// and nothing at all while clicking is off; a drag ends within kMaxStepsDragging steps.
void runSeed(uint32_t seed) {
    EngineWorld w;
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
        bool quit = false;
        switch (action) {
            case 0:
            case 1:
            case 2:
            case 3: w.dwellAt(point(), 0.3 + pick(10) * 0.1); break;
            case 4: w.moveTo(point()); break;
            case 5: w.select(kChoices[pick(std::size(kChoices))]); break;
            case 6:
                if (const char* name = kShortcuts[pick(std::size(kShortcuts))];
                    SPTriggerable* entry = w.engine().entryNamed(name)) {
                    w.engine().shortcutWillFire(name);
                    entry->performTriggeredActionFromKeyboard();
                }
                break;
            case 7: w.user().tapModifier(kModifiers[pick(std::size(kModifiers))], 0.05 + pick(6) * 0.1); break;
            case 8: {
                const EventFlags flag = kModifiers[pick(4)];
                w.user().holdModifier(flag);
                w.dwellAt(point());
                w.user().releaseModifier(flag);
                break;
            }
            case 9: w.user().typeKey(pick(2) ? platform::kKeyCodeEscape : 8); break;
            case 10: w.user().click(pick(3)); break;
            case 11:
                // The user presses the button the program may be dragging with, moves, lets go.
                w.user().press(0);
                w.moveTo(point());
                w.user().release(0);
                break;
            case 12: w.engine().setStillpressOn(!w.engine().stillpressOn()); break;
            case 13:
                w.world.session.setAccessibilityTrusted(pick(3) != 0);
                if (pick(2)) VXUniversalAccessHelper::sharedInstance().refreshState();
                break;
            case 14:
                w.world.session.setAccessibilityTrusted(true);
                VXUniversalAccessHelper::sharedInstance().refreshState();
                w.engine().setStillpressOn(true);
                break;
            case 15:
                editorInterface.setAnswer(pick(3) == 0 ? SimAnswer::hanging() : SimAnswer::after(0.02 * pick(10)));
                break;
            case 16: {
                const int which = pick(5);
                if (which == 0) EngineWorld::defaults().setDouble("DwellTimeSeconds", 0.3 + pick(8) * 0.1);
                if (which == 1) EngineWorld::defaults().setInteger("DefaultClick", pick(2));
                if (which == 2) EngineWorld::defaults().setBool("ModifiersOn", pick(3) != 0);
                if (which == 3) EngineWorld::defaults().setBool("AutoDragOn", pick(2) != 0);
                if (which == 4) EngineWorld::defaults().setBool("AvoidEdgesWhenDragging", pick(2) != 0);
                break;
            }
            case 17: {
                // Fingers come down on the trackpad, or all lift.
                std::vector<platform::Touch> touches;
                const int down = fingers == 0 ? 1 + pick(3) : 0;
                for (int i = 0; i < std::max(down, fingers); ++i)
                    touches.push_back({static_cast<uint64_t>(i + 1), 1,
                                       down ? platform::kTouchPhaseBegan : platform::kTouchPhaseEnded});
                fingers = down;
                w.user().gesture(std::move(touches));
                break;
            }
            case 18: w.user().tabletProximity(pick(2) != 0); break;
            case 19:
                // The program quits as the application ends it: the drag dropped, then the engine
                // gone; and the user starts it again.
                w.engine().clickMachine().performDropNow();
                SPEngine::destroySharedInstance();
                quit = true;
                break;
        }
        w.finish();
        expectNothingHeldButWhatTheProgramHolds(w, !quit);
        if (testing::Test::HasFatalFailure()) return;
        if (quit) w.startEngine();
        const bool dragging = w.engine().isDragging();
        stepsDragging = dragging ? stepsDragging + 1 : 0;
        ASSERT_LE(stepsDragging, kMaxStepsDragging) << "a drag that does not end;" << beliefs(w);
        if (!w.engine().stillpressOn()) {
            ASSERT_FALSE(dragging);
            ASSERT_EQ(beliefs(w), " nothing held");
        }
    }
    w.engine().setStillpressOn(false);
    w.finish();
    EXPECT_EQ(beliefs(w), " nothing held");
}

TEST(SPEngineRandom, NoMixOfInputLeavesAnApplicationBelievingAButtonOrAModifierHeld) {
    for (uint32_t seed : seedsToRun()) {
        runSeed(seed);
        if (HasFailure()) {
            ADD_FAILURE() << "replay with STILLPRESS_RANDOM_SEED=" << seed;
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
