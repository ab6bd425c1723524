#include "AppRun.h"
#include "tests/support/RowName.h"

#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPUpdateFeed.h"

#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/Updater.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
using stillpress::test::AppRun;

namespace {

using Steps = std::vector<std::string>;

struct RunKind {
    const char* name;
    bool hasRunBefore;
    std::optional<int64_t> previousBuild;
    Steps welcomeAtInit;   // between the settings and the engine
    Steps welcomeAtStart;  // once the status item is ready
};
const RunKind kRunKinds[] = {
    {"first run", false, std::nullopt, {"welcome: loading"}, {"welcome: welcome", "welcome: attention"}},
    {"later run", true, 400, {}, {}},
    {"upgrade from 300", true, 300, {"welcome: upgrade welcome"}, {}},
    {"upgrade from 344", true, 344, {}, {}},
    {"downgrade from 500", true, 500, {}, {}},
};

class StartupRun : public ::testing::TestWithParam<RunKind> {};

// The observable steps of start-up, in order on the virtual clock, for a first run, a later
// run and an upgrade; the engine starts 0.75 s after the crash reporter hands back.
TEST_P(StartupRun, FirstLaterAndUpgradeRunsStartInOrder) {
    const RunKind& c = GetParam();
    AppRun app(AppRun::Run::first);
    if (c.hasRunBefore) app.session.defaults().setBool("QFUsageHasRunBefore", true);
    if (c.previousBuild) app.session.defaults().setInteger("AppVersion", *c.previousBuild);
    CrashReporter::shared().setHandBack({1, false, 2.0});
    bool readyBefore = true;
    app.at(2.7, [&] { readyBefore = AppRun::statusItem().ready(); });
    EXPECT_EQ(app.run(), 0);

    Steps expected = {"status item made", "defaults registered"};
    expected.insert(expected.end(), c.welcomeAtInit.begin(), c.welcomeAtInit.end());
    for (const char* step :
         {"engine made", "crash reporter started", "crash reporter handed back", "engine started", "status item ready"})
        expected.push_back(step);
    expected.insert(expected.end(), c.welcomeAtStart.begin(), c.welcomeAtStart.end());
    expected.push_back("clicks panel made");
    expected.push_back("terminated");
    EXPECT_EQ(AppRun::steps(), expected);
    EXPECT_DOUBLE_EQ(AppRun::timeOf("crash reporter handed back"), 2.0);
    EXPECT_DOUBLE_EQ(app.engine.startedAt, 2.75);
    EXPECT_FALSE(readyBefore);
    EXPECT_TRUE(app.engine.settingsRegisteredWhenMade);
    EXPECT_EQ(app.session.defaults().integerForKey("AppVersion"), 400);
    EXPECT_TRUE(app.session.defaults().boolForKey("QFUsageHasRunBefore"));
}
INSTANTIATE_TEST_SUITE_P(, StartupRun, ::testing::ValuesIn(kRunKinds), rowsNamedBy(&RunKind::name));

struct HandBackCase {
    const char* name;
    CrashReporter::HandBack handBack;
    double startedAt;
};
const HandBackCase kHandBackCases[] = {
    {"at once, inside its start", {1, true, 0}, 0.75},
    {"twice", {2, false, 1.0}, 1.75},
    {"never", {0, false, 0}, SPAppDelegate::kHandBackWatchdog + 0.75},
};

class StartupHandBack : public ::testing::TestWithParam<HandBackCase> {};

// The interface starts once, however often the reporter hands back, and also when it never does.
TEST_P(StartupHandBack, TheInterfaceStartsOnceWhateverTheCrashReporterDoes) {
    const HandBackCase& c = GetParam();
    AppRun app;
    CrashReporter::shared().setHandBack(c.handBack);
    app.run();
    EXPECT_DOUBLE_EQ(app.engine.startedAt, c.startedAt);
    EXPECT_EQ(std::count(app.engine.calls.begin(), app.engine.calls.end(), "start"), 1);
    const Steps steps = AppRun::steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "clicks panel made"), 1);
    EXPECT_TRUE(AppRun::statusItem().ready());
}
INSTANTIATE_TEST_SUITE_P(, StartupHandBack, ::testing::ValuesIn(kHandBackCases), rowsNamedBy(&HandBackCase::name));

const std::string kOtherPath = "/Users/me/Downloads/Stillpress.app";

struct OtherCopy {
    const char* name;
    sim::SimWorkspace::QuitBehaviour behaviour;
    bool goneBefore;  // no longer listed: nobody to ask
    bool goesOn;
    double quitAt;  // when the refused copy ends its run
};
const OtherCopy kOtherCopies[] = {
    {"accepts and goes", {true, 0.5}, false, true, 0},
    {"slow to quit", {true, 4.0}, false, true, 0},
    {"accepts but never goes", {true, kDistantFuture}, false, false, SPAppDelegate::kOtherCopyQuitTimeout + 0.001},
    {"refuses", {false, 0}, false, false, 0.001},
    {"gone already", {false, 0}, true, true, 0},
};

class StartupSecondCopy : public ::testing::TestWithParam<OtherCopy> {};

// Another copy runs: it is asked to quit; once it has gone this copy goes on and takes over its
// login item; while it stays, this copy tells the user and quits without starting anything.
TEST_P(StartupSecondCopy, ASecondCopyGoesOnOnlyOnceTheFirstHasGone) {
    const OtherCopy& c = GetParam();
    AppRun app;
    auto& workspace = app.session.workspace();
    workspace.launch(std::nullopt, "Helper");
    const ProcessID other = workspace.launch("com.quillfern.Stillpress-beta", "Stillpress").pid();
    workspace.setBundlePath(other, kOtherPath);
    workspace.setQuitBehaviour(other, c.behaviour);
    LoginItemList::shared().add(kOtherPath);
    if (c.goneBefore) workspace.terminate(other);
    app.run();

    EXPECT_EQ(workspace.quitRequests(), c.goneBefore ? std::vector<ProcessID>{} : std::vector<ProcessID>{other});
    const auto& alerts = app.session.answers().shownAlerts();
    if (c.goesOn) {
        EXPECT_TRUE(alerts.empty());
        EXPECT_EQ(app.engine.calls.front(), "make");
        EXPECT_EQ(LoginItemList::shared().items(),
                  std::vector<std::string>{c.goneBefore ? kOtherPath : "/Applications/Stillpress.app"});
        EXPECT_TRUE(AppRun::statusItem().ready());
    } else {
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, "Stillpress is already running.");
        EXPECT_EQ(alerts[0].informative, "Stillpress cannot start while another copy is running.");
        EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"Quit"});
        EXPECT_NEAR(app.session.clock().now(), c.quitAt, 1e-9);
        // Nothing started, and nothing made at the quit either.
        EXPECT_TRUE(app.engine.calls.empty());
        EXPECT_FALSE(CrashReporter::shared().isStarted());
        EXPECT_FALSE(AppRun::statusItem().ready());
        EXPECT_EQ(LoginItemList::shared().items(), std::vector<std::string>{kOtherPath});
    }
}
INSTANTIATE_TEST_SUITE_P(, StartupSecondCopy, ::testing::ValuesIn(kOtherCopies), rowsNamedBy(&OtherCopy::name));

struct QuitMoment {
    const char* name;
    double at;
    bool signal;
    Steps calls;
};
const QuitMoment kQuitMoments[] = {
    {"before the hand-back", 0.3, false, {"make", "end drag", "save counts"}},
    {"while starting", 1.0, false, {"make", "end drag", "save counts"}},
    {"running, by SIGTERM", 20, true, {"make", "start", "end drag", "save counts"}},
};

class StartupQuit : public ::testing::TestWithParam<QuitMoment> {};

// Whenever the quit comes, a drag in progress ends first, then the counts and settings are
// saved.
TEST_P(StartupQuit, QuittingAtAnyMomentEndsTheDragAndSaves) {
    const QuitMoment& c = GetParam();
    AppRun app;
    CrashReporter::shared().setHandBack({1, false, 0.5});
    app.at(c.at - 0.01, [&] { app.session.defaults().setBool("SoundsOn", false); });
    if (c.signal) app.at(c.at, [] { std::raise(SIGTERM); });
    app.run(c.at);
    EXPECT_EQ(app.engine.calls, c.calls);
    std::ifstream file(app.session.preferencesFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("SoundsOn"), std::string::npos);
    EXPECT_NE(text.str().find("QFUsageHasRunBefore"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(, StartupQuit, ::testing::ValuesIn(kQuitMoments), rowsNamedBy(&QuitMoment::name));

TEST(Startup, TheUpdateFeedIsHttpsOnly) {
    const SPUpdateFeed::Inputs base{
        std::nullopt, "4.0", false, true, "https://reports.example", "abc", "https://updates.example"};
    const std::string release = "https://updates.example/update/stillpress/appcast.xml";
    const std::string beta = "https://reports.example/api/2/apps/abc";
    auto with = [&](auto change) {
        SPUpdateFeed::Inputs in = base;
        change(in);
        return SPUpdateFeed::choose(in);
    };
    EXPECT_EQ(SPUpdateFeed::choose(base), release);
    EXPECT_EQ(with([](auto& in) { in.shortVersion = "4.1-b2"; }), beta);
    EXPECT_EQ(with([](auto& in) { in.betaUpdates = true; }), beta);
    EXPECT_EQ(with([](auto& in) {
                  in.betaUpdates = true;
                  in.crashReportAppIdentifier = "";
              }),
              release);
    EXPECT_EQ(with([](auto& in) { in.testFeedURL = "https://test.example/feed.xml"; }), release);
    EXPECT_EQ(with([](auto& in) {
                  in.testFeedURL = "https://test.example/feed.xml";
                  in.releaseBuild = false;
              }),
              "https://test.example/feed.xml");
    for (const char* refused : {"http://test.example/feed.xml", "https:///feed.xml", "feed.xml", ""})
        EXPECT_EQ(with([&](auto& in) {
                      in.testFeedURL = refused;
                      in.releaseBuild = false;
                  }),
                  release)
            << refused;
}

}  // namespace

// No setting is a resettable one, so the advanced preferences are never in use and start-up
// writes nothing for them; given keys, any value set for one counts as a use.
TEST(Startup, TheAdvancedPreferencesAreNeverInUse) {
    AppRun app;
    app.session.defaults().setBool("IgnoreFnKey", true);
    EXPECT_EQ(app.run(1), 0);
    EXPECT_FALSE(SPAppDelegate::resettableDefaultsKeys());
    EXPECT_FALSE(SPAppDelegate::advancedPrefsAreInUse());
    EXPECT_FALSE(app.session.defaults().persistentDomain().contains("AdvancedPrefsOn"));
    EXPECT_TRUE(SPAppDelegate::advancedPrefsAreInUse({"DragInactiveWindows", "IgnoreFnKey"}));
    EXPECT_FALSE(SPAppDelegate::advancedPrefsAreInUse({"DragInactiveWindows"}));
    EXPECT_FALSE(SPAppDelegate::advancedPrefsAreInUse({}));
}
