#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Workspace.h"
#include "platform/sim/Session.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::sim::Session;

TEST(Session, InstallsItsServicesAndRemovesThemAgain) {
    std::filesystem::path home;
    {
        Session session;
        home = session.home();
        EXPECT_TRUE(std::filesystem::is_directory(home / "Desktop"));
        EXPECT_EQ(&platform::Clock::current(), &session.clock());
        EXPECT_TRUE(platform::Thread::isMainThread());
        EXPECT_EQ(platform::Workspace::shared().runningApplication(100)->bundleIdentifier,
                  "com.quillfern.Stillpress");
    }
    EXPECT_FALSE(std::filesystem::exists(home));
    EXPECT_THROW(platform::Workspace::shared(), std::logic_error);
}

TEST(Session, EachSessionHasAFreshMainLoopOnItsOwnClock) {
    for (int round = 0; round < 2; ++round) {
        Session session;
        int ran = 0;
        platform::dispatch::afterMain(0.5, [&] { ++ran; });
        platform::RunLoop::main().runFor(1.0);
        EXPECT_EQ(ran, 1);
        EXPECT_DOUBLE_EQ(session.clock().now(), 1.0);
    }
}

TEST(Session, WorkspaceAnswersForRunningApplicationsOnly) {
    Session session;
    auto& app = session.workspace().launch(std::string("com.example.Editor"), "Editor");
    session.workspace().activate(app.pid());
    EXPECT_EQ(platform::Workspace::shared().frontmostApplicationPid(), app.pid());
    session.workspace().terminate(app.pid());
    EXPECT_EQ(platform::Workspace::shared().frontmostApplicationPid(), 0);
    EXPECT_FALSE(platform::Workspace::shared().runningApplication(app.pid()));
    EXPECT_FALSE(platform::Workspace::shared().runningApplication(0));
    EXPECT_FALSE(platform::Workspace::shared().runningApplication(-1));
}

TEST(Session, SettingsPersistInTheHomeFolderAndAreObservableAsValues) {
    const platform::test::ScratchFolder scratch;
    const std::filesystem::path home = scratch / "home";
    {
        platform::sim::SessionOptions options;
        options.home = home;
        Session session(options);
        int notices = 0;
        auto observation = platform::UserDefaultsController::shared().observe(
            "values.SPShortcut.FnEquiv", [&](const platform::Change&) { ++notices; });
        platform::UserDefaults::standard().setInteger("SPShortcut.FnEquiv", 3);
        platform::UserDefaults::standard().setInteger("SPShortcut", 1);  // another key
        EXPECT_EQ(notices, 1);
    }
    {
        platform::sim::SessionOptions options;
        options.home = home;
        Session session(options);
        EXPECT_EQ(session.defaults().integerForKey("SPShortcut.FnEquiv"), 3);
    }
}
