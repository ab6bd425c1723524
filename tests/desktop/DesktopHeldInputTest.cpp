// Whatever the program presses on a real desktop it lets go: after a modifier it added to a click,
// after switching off in the middle of a drag and after being ended in the middle of one, the X
// server holds no button and no key (xinput query-state), and the events around the click were
// the modifier's, as the server reported them (xinput test-xi2).
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

const platform::Dictionary kShortcuts = {
    {"SPShortcut.Drag", functionKey(97)},     // F6
    {"SPShortcut.On-Off", functionKey(101)},  // F9
};

// The master devices' events of one kind for one key or button, in the order the server sent them.
std::vector<std::string> sequence(const std::vector<RecordedEvent>& events, int shiftKeyCode) {
    std::vector<std::string> seen;
    for (const RecordedEvent& e : events) {
        if (e.device == e.source) continue;
        if (e.isButton()) seen.push_back(e.type + " " + std::to_string(e.detail));
        else if ((e.type == "RawKeyPress" || e.type == "RawKeyRelease") && e.detail == shiftKeyCode)
            seen.push_back(e.type + " shift");
    }
    return seen;
}

struct DraggingDesktop {
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    AtspiProbe& atspi = desktop.atspi();
    StillpressRun& run = desktop.startStillpress(kShortcuts);
    AtspiNode slider = sensitiveSlider(atspi, *factory.node);

    // Starts a drag on the slider's knob (a Shift drag after a tap on Shift) and moves along; the
    // program then holds the button.
    void dragHalfWay(bool withShift = false) {
        if (!run.waitForLine("engine started", 20s)) throw std::runtime_error("the program did not start");
        const Extents track = *atspi.extents(slider);
        const int knob = track.x + static_cast<int>(track.width * atspi.value(slider).value_or(50) / 100.0);
        desktop.user().moveTo(knob, track.centreY());
        if (withShift) {
            desktop.user().tap("Shift_L");
            if (!run.waitForLine("symbol: Shift", 5s)) throw std::runtime_error("Shift was not chosen");
        }
        desktop.user().tap("F6");
        if (!run.waitForLine("press: Drag at", 10s)) throw std::runtime_error("no drag began:\n" + run.transcript());
        desktop.user().moveTo(knob + 40, track.centreY(), 150ms);
        if (HeldInput::query(desktop.display()).buttons != std::vector<int>{1})
            throw std::runtime_error("the drag holds no button");
    }
};

}  // namespace

TEST(DesktopHeldInput, AShiftTapMakesTheNextClickAShiftClickAndLeavesNothingHeld) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    RealDesktop& desktop = world.desktop;
    AtspiProbe& atspi = world.atspi;
    StillpressRun& run = world.run;
    LaunchedApplication& factory = world.factory;
    const AtspiNode box = sensitiveCheckBox(atspi, *factory.node);
    const Extents frame = *atspi.extents(box);
    InputRecorder& recorder = desktop.recorder();
    desktop.user().moveTo(frame.centreX(), frame.y - 60);
    const size_t mark = recorder.mark();
    desktop.user().tap("Shift_L");
    ASSERT_TRUE(run.waitForLine("symbol: Shift", 5s)) << run.transcript();
    desktop.user().moveTo(frame.centreX(), frame.centreY());
    ASSERT_TRUE(run.waitForLine("click: Click at", 10s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("with Shift on AXCheckBox", 2s)) << run.transcript();
    EXPECT_TRUE(eventually([&] { return HeldInput::query(desktop.display()).none(); }, 2s))
        << HeldInput::query(desktop.display()).describe();
    // The user's tap, then the program's Shift held around its click and let go after it.
    const int shift = 50;
    EXPECT_EQ(sequence(recorder.eventsSince(mark), shift),
              (std::vector<std::string>{"RawKeyPress shift", "RawKeyRelease shift", "RawKeyPress shift",
                                        "RawButtonPress 1", "RawButtonRelease 1", "RawKeyRelease shift"}))
        << run.transcript();
}

TEST(DesktopHeldInput, SwitchingOffMidDragDropsAndLeavesNothingHeld) {
    SKIP_WITHOUT_REAL_DESKTOP();
    DraggingDesktop world;
    world.dragHalfWay();
    world.desktop.user().tap("F9");
    EXPECT_TRUE(world.run.waitForLine("clicking: off", 5s)) << world.run.transcript();
    EXPECT_TRUE(world.run.waitForLine("drop: ", 5s)) << world.run.transcript();
    EXPECT_TRUE(eventually([&] { return HeldInput::query(world.desktop.display()).none(); }, 2s))
        << HeldInput::query(world.desktop.display()).describe();
}

TEST(DesktopHeldInput, EndingTheProgramMidDragLeavesNothingHeld) {
    SKIP_WITHOUT_REAL_DESKTOP();
    DraggingDesktop world;
    // The drag holds Shift as well as the button.
    world.dragHalfWay(true);
    const auto shiftHeld = [&] {
        const HeldInput held = HeldInput::query(world.desktop.display());
        return std::find(held.keys.begin(), held.keys.end(), 50) != held.keys.end();
    };
    EXPECT_TRUE(eventually(shiftHeld, 2s)) << HeldInput::query(world.desktop.display()).describe();
    world.run.process().signal(SIGTERM);
    EXPECT_EQ(world.run.process().waitForExit(10s), 0) << world.run.transcript();
    EXPECT_TRUE(world.run.waitForLine("program: terminated", 1s)) << world.run.transcript();
    EXPECT_TRUE(HeldInput::query(world.desktop.display()).none())
        << HeldInput::query(world.desktop.display()).describe();
}
