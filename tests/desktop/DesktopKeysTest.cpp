// Escape on a real desktop: X gives a key to the application before anyone asks, so the program
// holds Escape at its press and decides as its tap does. An Escape that cancels a coming click
// never reaches the application; any other does. Judged by xev, which prints what its window
// receives.
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// How many Escape presses the xev window received, as its log tells.
size_t escapesReceived(const LaunchedApplication& xev) {
    std::ifstream in(xev.process->log());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t at = log.find("KeyPress event"); at != std::string::npos; at = log.find("KeyPress event", at + 1)) {
        const size_t end = log.find("\n\n", at);
        if (log.substr(at, end - at).find("Escape") != std::string::npos) ++count;
    }
    return count;
}

}  // namespace

TEST(DesktopKeys, EscapeThatCancelsAClickIsTakenAndAnyOtherReachesTheApplication) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop;
    // An application of the accessibility bus, so that its registry runs; xev's window lies over it.
    desktop.launchWidgetFactory();
    LaunchedApplication& xev = desktop.launch({"xev", "-geometry", "400x300+100+100", "-event", "keyboard"}, false);
    const ChildProcess::Environment display = {{"DISPLAY", desktop.display()}};
    std::string window = ChildProcess::output(
        {.argv = {"xdotool", "search", "--sync", "--onlyvisible", "--name", "Event Tester"}, .environment = display});
    window = window.substr(0, window.find('\n'));
    // The keyboard's focus is the window's (the factory took it when it showed).
    ChildProcess::output({.argv = {"xdotool", "windowfocus", "--sync", window}, .environment = display});
    // A long dwell, so that the countdown is surely running when the user presses Escape.
    StillpressRun& run = desktop.startStillpress({{"DwellTimeSeconds", 2.0}});
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    XTestUser& user = desktop.user();

    // The pointer comes to rest and the countdown runs: Escape cancels the coming click.
    user.moveTo(250, 250, 100ms);
    std::this_thread::sleep_for(300ms);
    user.tap("Escape");
    EXPECT_TRUE(run.waitForLine("symbol: Denied", 5s)) << run.transcript();
    // The dwell comes and clicks nothing; the window never had that Escape.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(escapesReceived(xev), 0u) << run.transcript();
    EXPECT_EQ(run.transcript().find("click: "), std::string::npos) << run.transcript();

    // Nothing counts down any more: Escape is the window's.
    user.tap("Escape");
    EXPECT_TRUE(eventually([&] { return escapesReceived(xev) == 1; }, 5s)) << run.transcript();
}
