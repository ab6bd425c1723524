// `stillpress --desktop` where the desktop is not all there: no display, no accessibility bus, an
// X server that goes away. The program says why, or runs on without permission, or shuts down as
// at quit; it never crashes or spins.
#include "platform/foundation/PropertyList.h"
#include "tests/desktop/FactoryDesktop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

using namespace desktop;
using namespace std::chrono_literals;

TEST(DesktopStart, WithoutADisplayTheProgramSaysSoAndTouchesNothing) {
    SKIP_WITHOUT_REAL_DESKTOP();
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-nodisplay-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = pattern;
    struct Row {
        const char* what;
        std::optional<std::string> display;
        const char* said;
    };
    const Row rows[] = {
        {"no DISPLAY", std::nullopt, "stillpress: cannot open display"},
        {"no server at the display", ":4097", "stillpress: cannot open display :4097"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::filesystem::path home = folder / row.what;
        StillpressRun run(home, {{"DISPLAY", row.display}});
        const auto read = [&] {
            std::ifstream in(StillpressRun::settingsFile(home), std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        };
        const std::string settings = read();
        EXPECT_EQ(run.process().waitForExit(20s), 2);
        EXPECT_NE(run.transcript().find(row.said), std::string::npos) << run.transcript();
        EXPECT_EQ(read(), settings) << "the settings were written";
        size_t files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) files += entry.is_regular_file();
        EXPECT_EQ(files, 1u) << "something besides the settings was made";
    }
    std::filesystem::remove_all(folder);
}

TEST(DesktopStart, WithoutAnAccessibilityBusTheProgramRunsWithoutPermissionAndAsksForIt) {
    SKIP_WITHOUT_REAL_DESKTOP();
    RealDesktop desktop({.accessibilityBus = false});
    StillpressRun& run = desktop.startStillpress(
        {{"SPShortcut.On-Off", platform::Value::dictionary({{"keyCode", 101}, {"modifierFlags", 0}})}});
    ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
    EXPECT_TRUE(run.waitForLine("clicking: off", 5s)) << run.transcript();
    // The user switches clicking on (F9): the program refuses, and shows the accessibility guide.
    desktop.user().tap("F9");
    EXPECT_TRUE(run.waitForLine("guide: accessibility", 5s)) << run.transcript();
    EXPECT_EQ(run.transcript().find("clicking: on", run.transcript().find("clicking: off")), std::string::npos)
        << run.transcript();
    // It waits for the user, without spinning.
    std::this_thread::sleep_for(2s);
    const long before = wakeUps(run.pid());
    std::this_thread::sleep_for(5s);
    EXPECT_LT(wakeUps(run.pid()) - before, 5) << run.transcript();
    run.process().signal(SIGTERM);
    EXPECT_EQ(run.process().waitForExit(10s), 0) << run.transcript();
}

TEST(DesktopStart, WhenTheXServerGoesAwayTheProgramShutsDownAsAtQuit) {
    SKIP_WITHOUT_REAL_DESKTOP();
    // A server of this test's alone: the harness's own connections would not outlive it.
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-goes-away-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path folder = pattern;
    {
        XvfbDisplay server(folder, 800, 600);
        const std::filesystem::path home = folder / "home";
        StillpressRun run(home, {{"DISPLAY", server.name()}});
        ASSERT_TRUE(run.waitForLine("engine started", 20s)) << run.transcript();
        server.process().signal(SIGKILL);
        EXPECT_EQ(run.process().waitForExit(20s), 0) << run.transcript();
        EXPECT_TRUE(run.waitForLine("desktop: the X server went away", 1s)) << run.transcript();
        EXPECT_TRUE(run.waitForLine("program: terminated", 1s)) << run.transcript();
        // What the run wrote is on disk.
        const platform::Result<platform::Value> saved =
            platform::PropertyList::readFile(StillpressRun::settingsFile(home));
        ASSERT_TRUE(saved);
        const platform::Value* imported = saved->find("ShortcutsDictionaryImported");
        EXPECT_TRUE(imported && imported->boolValue().value_or(false)) << run.transcript();
    }
    std::filesystem::remove_all(folder);
}

TEST(DesktopStart, ASecondCopyOnTheSameDisplayAsksTheFirstToQuitAndRunsOn) {
    SKIP_WITHOUT_REAL_DESKTOP();
    FactoryDesktop world;
    StillpressRun& second = world.desktop.startStillpress();
    EXPECT_EQ(world.run.process().waitForExit(20s), 0) << world.run.transcript();
    EXPECT_TRUE(world.run.waitForLine("program: terminated", 1s)) << world.run.transcript();
    EXPECT_TRUE(second.waitForLine("program: the other copy has gone", 20s)) << second.transcript();
    EXPECT_TRUE(second.waitForLine("program: engine started", 20s)) << second.transcript();
}
