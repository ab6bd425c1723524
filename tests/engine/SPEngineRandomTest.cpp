#include "tests/engine/EngineWorld.h"

#include "VXKit/VXPointerOverride.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using platform::Point;

// Presses the program posted that no release has matched yet.
int pressesHeld(EngineWorld& w) {
    int held = 0;
    for (const auto& d : w.world.events().deliveries()) {
        if (!VXIsOwnEvent(*d.event)) continue;
        if (d.event->type() == platform::kEventLeftMouseDown) ++held;
        if (d.event->type() == platform::kEventLeftMouseUp) --held;
    }
    return held;
}

const char* const kChoices[] = {"Click", "Double-Click", "Triple-Click", "Drag", "HeldDrag", "Shift-Click",
                                "Control-Drag", "Click-With-Copy", "Drag-With-Cut", "Lock", "Denied",
                                "ToggleOption", "Drag-Toggle", "HeldDrag-Toggle", "No-Click"};
const platform::EventFlags kModifiers[] = {platform::kEventFlagMaskShift, platform::kEventFlagMaskControl,
                                           platform::kEventFlagMaskAlternate, platform::kEventFlagMaskCommand,
                                           platform::kEventFlagMaskSecondaryFn};

// Mixed input, choices, permission changes, switching and an application that hangs and answers
// again, from a fixed seed so a failure replays. After every step the program holds no press once it is not dragging, and no
// modifier it added stays down.
TEST(SPEngineRandom, NoSequenceOfInputLeavesAButtonOrAModifierHeld) {
    EngineWorld w;
    // The editor shows a window with a text area over most of the places the pointer rests.
    auto& editorInterface = w.world.session.accessibility().application(w.editor.pid());
    auto& window = editorInterface.addWindow("Letter", {80, 80, 960, 660});
    window.addChild("AXTextArea").setFrame({100, 120, 900, 600});
    std::mt19937 random(20240607);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto point = [&] { return Point{100.0 + pick(900), 100.0 + pick(600)}; };
    constexpr int kSteps = 500;
    for (int step = 0; step < kSteps; ++step) {
        const int action = pick(13);
        switch (action) {
            case 0: case 1: case 2: w.dwellAt(point(), 0.3 + pick(10) * 0.1); break;
            case 3: w.moveTo(point()); break;
            case 4: w.select(kChoices[pick(std::size(kChoices))]); break;
            case 5: w.user().tapModifier(kModifiers[pick(std::size(kModifiers))], 0.05 + pick(6) * 0.1); break;
            case 6: {
                const platform::EventFlags flag = kModifiers[pick(4)];
                w.user().holdModifier(flag);
                w.dwellAt(point());
                w.user().releaseModifier(flag);
                break;
            }
            case 7: w.user().typeKey(pick(2) ? 53 : 0); break;
            case 8: w.user().click(pick(3)); break;
            case 9: w.engine().setStillpressOn(!w.engine().stillpressOn()); break;
            case 10:
                w.world.session.setAccessibilityTrusted(pick(3) != 0);
                if (pick(2)) VXUniversalAccessHelper::sharedInstance().refreshState();
                break;
            case 11: w.world.session.setAccessibilityTrusted(true); w.engine().setStillpressOn(true); break;
            case 12:
                editorInterface.setAnswer(pick(3) == 0 ? platform::sim::SimAnswer::hanging()
                                                       : platform::sim::SimAnswer::after(0.02 * pick(10)));
                break;
        }
        w.finish();
        SCOPED_TRACE("step " + std::to_string(step) + " action " + std::to_string(action));
        const bool mayHold = w.engine().stillpressOn() && w.engine().clickMachine().isDragging();
        ASSERT_EQ(pressesHeld(w), mayHold ? 1 : 0);
        ASSERT_EQ(VXCurrentModifierFlags() & 0x1E0000, 0u);
    }
    w.engine().setStillpressOn(false);
    w.finish();
    EXPECT_EQ(pressesHeld(w), 0);
}

}  // namespace
