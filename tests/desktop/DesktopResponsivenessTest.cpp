// The program on a real desktop when an application stops answering, and at rest: a stopped
// application's click is refused within the time-out while the next application's is made, and
// once the program has clicked it sleeps (its threads' wake-ups, as the kernel counts them).
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/HeldInput.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// Moves the application's top-level window (the desktop has no window manager to ask).
void moveWindowOf(RealDesktop& desktop, pid_t pid, int x, int y) {
    const ChildProcess::Environment display = {{"DISPLAY", desktop.display()}};
    std::string window = ChildProcess::output(
        {.argv = {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, .environment = display});
    window = window.substr(0, window.find('\n'));
    ChildProcess::output(
        {.argv = {"xdotool", "windowmove", window, std::to_string(x), std::to_string(y)}, .environment = display});
}

}  // namespace

TEST(DesktopResponsiveness, AStoppedApplicationsClickIsRefusedInTimeAndTheNextApplicationsIsMade) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    LaunchedApplication& stopped = desktop.launchWidgetFactory();
    LaunchedApplication& next = desktop.launch({"gtk3-demo"});
    AtspiProbe& atspi = desktop.atspi();
    // The demo to the right, so that the factory's check boxes show on the left.
    moveWindowOf(desktop, next.pid(), 470, 0);
    const AtspiNode box = sensitiveCheckBox(atspi, *stopped.node);
    const Extents boxFrame = *atspi.extents(box);
    const bool wasChecked = atspi.has(box, ATSPI_STATE_CHECKED);
    AtspiNode tab;
    for (const AtspiNode& t : atspi.find(*next.node, "page tab", "Source")) tab = t;
    ASSERT_FALSE(tab.path.empty());
    ASSERT_TRUE(eventually([&] { return atspi.extents(tab) && atspi.extents(tab)->x > 470; }, 5s));
    ASSERT_FALSE(atspi.has(tab, ATSPI_STATE_SELECTED));

    StillpressRun& run = desktop.startStillpress();
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    InputRecorder& recorder = desktop.recorder();
    const size_t mark = recorder.mark();
    ::kill(stopped.pid(), SIGSTOP);
    desktop.user().moveTo(boxFrame.centreX(), boxFrame.centreY());
    const auto rested = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.waitForLine("refused: Click at", 5s)) << run.transcript();
    // The dwell, then at most the hit test's and the snapshot's time-outs, with room for a loaded
    // machine: never an application's own time.
    EXPECT_LT(std::chrono::steady_clock::now() - rested, 3s);
    EXPECT_TRUE(run.waitForLine("did not respond in time", 1s)) << run.transcript();
    EXPECT_EQ(masterEventCount(recorder.eventsSince(mark), "RawButtonPress"), 0u);

    const Extents tabFrame = *atspi.extents(tab);
    desktop.user().moveTo(tabFrame.centreX(), tabFrame.centreY());
    EXPECT_TRUE(eventually([&] { return atspi.has(tab, ATSPI_STATE_SELECTED); }, 10s)) << run.transcript();

    // Once it answers again, its clicks work again.
    ::kill(stopped.pid(), SIGCONT);
    desktop.user().moveTo(boxFrame.centreX(), boxFrame.centreY());
    EXPECT_TRUE(eventually([&] { return atspi.has(box, ATSPI_STATE_CHECKED) != wasChecked; }, 10s)) << run.transcript();
    EXPECT_TRUE(HeldInput::query(desktop.display()).none()) << HeldInput::query(desktop.display()).describe();
}

TEST(DesktopResponsiveness, AtRestAfterAClickTheProgramSleeps) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    RealDesktop& desktop = world.desktop;
    StillpressRun& run = world.run;
    const Extents frame = *world.atspi.extents(sensitiveCheckBox(world.atspi, *world.factory.node));
    desktop.user().moveTo(frame.centreX(), frame.centreY());
    ASSERT_TRUE(run.waitForLine("click: Click at", 10s)) << run.transcript();
    // The click's feedback and bookkeeping settle first (the housekeeping's re-reads of the
    // permission take 1.25 s after the click).
    std::this_thread::sleep_for(2s);
    const long before = wakeUps(run.pid());
    std::this_thread::sleep_for(10s);
    const long woken = wakeUps(run.pid()) - before;
    EXPECT_LT(woken, 10) << woken << " wake-ups in 10 s at rest\n" << run.transcript();
}
