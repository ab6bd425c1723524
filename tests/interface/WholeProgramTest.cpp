#include "tests/interface/AppRun.h"
#include "tests/support/WakeUps.h"

#include "app/engine/SPEngine.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/StatusBar.h"

#include "tests/support/IndependentReaders.h"

#include <gtest/gtest.h>

#include <filesystem>

using stillpress::test::AppRun;

namespace {

int countOf(const std::vector<platform::EventRef>& events, platform::EventType type) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const platform::EventRef& e) { return e->type() == type; }));
}

// The program as it starts for its user: principal class, delegate, start-up, the real engine.
TEST(WholeProgram, ALaterRunStartsClickingAndARestClicksInTheApplicationUnderThePointer) {
    AppRun run(AppRun::Engine::real);
    run.session.setAccessibilityTrusted(true);
    for (const char* key : {"AutoClickOn", "QFUsageHasRunBefore", "SP2HasRunTutorial"})
        run.session.defaults().setBool(key, true);
    run.session.defaults().setInteger("AppVersion", 400);
    auto& editor = run.session.workspace().launch(std::string("com.example.Editor"), "Editor");
    run.session.workspace().activate(editor.pid());
    run.session.user().moveTo({300, 300});

    // One jump of the pointer, then a rest.
    run.at(3.0, [&] { run.session.user().moveTo({340, 300}); });
    run.at(6.0, [&] {
        EXPECT_TRUE(SPEngine::sharedInstance().isStarted());
        EXPECT_TRUE(VXStatusItemController::sharedInstance().ready());
        EXPECT_TRUE(SPEngine::sharedInstance().stillpressOn());
    });
    EXPECT_EQ(run.run(6.5), 0);

    auto received = run.session.events().receivedBy(editor.pid());
    EXPECT_EQ(countOf(received, platform::kEventLeftMouseDown), 1);
    EXPECT_EQ(countOf(received, platform::kEventLeftMouseUp), 1);
}

// The user clicks by hand while the countdown runs: the countdown ends by its own time, hidden
// as it is, and then nothing of the program wakes while the pointer rests (from after the start's
// last watchdog to before the click counts are saved, 15 s after the input).
TEST(WholeProgram, AClickByHandDuringADwellLeavesNothingAwakeAtRest) {
    AppRun run(AppRun::Engine::real);
    run.session.setAccessibilityTrusted(true);
    run.session.defaults().setBool("AutoClickOn", true);
    run.session.user().moveTo({300, 300});
    run.at(2.0, [&] { run.session.user().moveTo({340, 300}); });
    run.at(2.2, [&] { run.session.user().click(0); });
    int wakeUps = -1;
    run.at(11.0, [&] { wakeUps = mainLoopWakeUps(5); });
    EXPECT_EQ(run.run(17), 0);
    EXPECT_EQ(wakeUps, 0);
}

}  // namespace

namespace {

int darkPixelsIn(const platform::Bitmap& picture) {
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.colorAt(x, y).red < 0.6) ++dark;  // the bar itself is near white
    return dark;
}

}  // namespace

// The status item is drawn in the menu bar of the pictures, where the user finds it, and is gone
// from them once hidden.
TEST(WholeProgram, TheMenuBarShowsTheStatusItem) {
    AppRun run;
    int shown = 0, hidden = 0;
    run.at(1.0, [&] {
        platform::StatusItem& item = *AppRun::statusItem().statusItem();
        const platform::Rect frame = platform::StatusBar::system().frameOfItem(item);
        shown = darkPixelsIn(run.session.windowServer().composite(frame));
        AppRun::statusItem().setIconVisible(false);
        hidden = darkPixelsIn(run.session.windowServer().composite(frame));
    });
    EXPECT_EQ(run.run(2), 0);
    EXPECT_GT(shown, 10);
    EXPECT_EQ(hidden, 0);
}

// The settings file deleted while the program runs (a cleaner, a sync tool) is written back at
// the next save with everything the program holds, not only what changed since, as another
// reader of the format reads it.
TEST(WholeProgram, ASettingsFileDeletedWhileTheProgramRunsIsWrittenBackWhole) {
    AppRun run;
    platform::UserDefaults& defaults = run.session.defaults();
    defaults.setObject("Mine", "the user's");
    defaults.setDouble("DwellTimeSeconds", 0.9);
    ASSERT_TRUE(defaults.synchronize());
    const std::filesystem::path file = defaults.filePath();
    run.at(2, [&] { std::filesystem::remove(file); });
    run.at(3, [&] { platform::UserDefaults::standard().setBool("SoundsOn", false); });
    EXPECT_EQ(run.run(5), 0);

    std::string why;
    const auto read = stillpress::testing::plistlibReading(file, &why);
    ASSERT_TRUE(read) << why;
    const platform::Dictionary domain = defaults.persistentDomain();
    EXPECT_EQ(*read, stillpress::testing::typedJson(platform::Value(domain)));
    ASSERT_TRUE(domain.contains("Mine"));
    EXPECT_EQ(domain.at("Mine"), platform::Value("the user's"));
}
