#include "platform/access/AccessibilityBackend.h"
#include "platform/events/EventDelivery.h"
#include "platform/events/EventSystem.h"
#include "platform/events/HotKeySystem.h"
#include "platform/events/KeyboardLayouts.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/SystemClock.h"
#include "platform/foundation/time/Thread.h"
#include "platform/sim/Session.h"
#include "platform/ui/CursorSource.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/ScreenReadback.h"
#include "platform/ui/SoundOutput.h"
#include "platform/ui/UserResponder.h"
#include "platform/ui/WindowList.h"
#include "platform/ui/WindowServer.h"
#include "tests/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::sim::Session;

TEST(Session, InstallsItsServicesAndRemovesThemAgain) {
    std::filesystem::path home;
    {
        Session session;
        home = session.home();
        EXPECT_TRUE(std::filesystem::is_directory(home / "Desktop"));
        EXPECT_EQ(&platform::Clock::current(), &session.clock());
        EXPECT_TRUE(platform::Thread::isMainThread());
        EXPECT_EQ(platform::Workspace::shared().runningApplication(100)->bundleIdentifier, "com.quillfern.Stillpress");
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

namespace {

// The names of the platform's service slots that hold a service now.
std::vector<std::string> installedServices() {
    using namespace platform;
    const std::pair<const char*, bool> slots[] = {
        {"clock", Clock::slot().get()},
        {"session", Session::slot().get()},
        {"workspace", Workspace::slot().get()},
        {"process info", ProcessInfo::slot().get()},
        {"service management", ServiceManagement::slot().get()},
        {"script runner", ScriptRunner::slot().get()},
        {"user defaults", UserDefaults::slot().get()},
        {"defaults controller", UserDefaultsController::slot().get()},
        {"login items", LoginItemList::slot().get()},
        {"notification bus", DistributedNotificationCenter::Bus::slot().get()},
        {"accessibility", AccessibilityBackend::slot().get()},
        {"event system", EventSystem::slot().get()},
        {"event delivery", EventDelivery::slot().get()},
        {"hot keys", HotKeySystem::slot().get()},
        {"keyboard layouts", KeyboardLayouts::slot().get()},
        {"screens", ScreenList::slot().get()},
        {"screen read-back", ScreenReadback::slot().get()},
        {"window list", WindowList::slot().get()},
        {"window server", WindowServer::slot().get()},
        {"sound output", SoundOutput::slot().get()},
        {"user responder", UserResponder::slot().get()},
        {"pasteboard", Pasteboard::slot().get()},
        {"cursor", CursorSource::slot().get()},
    };
    std::vector<std::string> names;
    for (const auto& [name, installed] : slots)
        if (installed) names.push_back(name);
    return names;
}

}  // namespace

TEST(Session, EveryServiceIsInstalledWhileItLastsAndNoneAfter) {
    EXPECT_EQ(installedServices(), std::vector<std::string>{});
    {
        Session session;
        EXPECT_EQ(installedServices().size(), 23u);
    }
    EXPECT_EQ(installedServices(), std::vector<std::string>{});
    EXPECT_FALSE(platform::Thread::isMainThread()) << "no main run loop is left";
}

// A home folder that cannot be made fails the session after the desktop's services were
// installed: they all leave again, and a session can be made next.
TEST(Session, OneThatCannotBeMadeLeavesNothingInstalled) {
    platform::test::ScratchFolder scratch;
    const std::filesystem::path notAFolder = scratch / "home";
    platform::test::ScratchFolder::writeText(notAFolder, "a file where the home folder should be");
    EXPECT_THROW(Session(platform::sim::SessionOptions{.home = notAFolder}), std::filesystem::filesystem_error);
    EXPECT_EQ(installedServices(), std::vector<std::string>{});
    EXPECT_FALSE(platform::Thread::isMainThread());
    EXPECT_EQ(&platform::Clock::current(), &platform::SystemClock::shared());

    Session next;
    EXPECT_EQ(Session::current(), &next);
}

// A second session is refused before it makes anything: the first stays in force, and no home
// folder of the second is left behind.
TEST(Session, ASecondSessionIsRefusedAndTheFirstStaysInForce) {
    platform::test::ScratchFolder temporary;
    const char* before = std::getenv("TMPDIR");
    const std::string restore = before ? before : "";
    Session first;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    EXPECT_THROW(Session(), std::logic_error);
    if (before) setenv("TMPDIR", restore.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    EXPECT_EQ(Session::current(), &first);
    EXPECT_EQ(&platform::Clock::current(), &first.clock());
    EXPECT_EQ(&platform::Workspace::shared(), &first.workspace());
}

// What the program keeps in the process for a session ends when the session ends, stage by stage
// (the last registered first within one), while the session's clock and services are in force.
TEST(Session, EndsTheStateKeptForItStageByStageWhileItIsStillWhole) {
    using platform::SessionStage;
    using platform::SessionState;
    std::vector<std::string> ended;
    std::optional<Session> session(std::in_place);
    auto note = [&](std::string name) {
        return [&ended, &session, name] {
            const bool whole = &platform::Clock::current() == &session->clock() &&
                               &platform::Workspace::shared() == &session->workspace() &&
                               &platform::UserDefaults::standard() == &session->defaults();
            ended.push_back(name + (whole ? "" : " (after the session)"));
        };
    };
    SessionState::Registration workers(SessionStage::workers, note("worker"));
    SessionState::Registration engine(SessionStage::engine, note("engine"));
    SessionState::Registration platformRecords(SessionStage::platform, note("status items"));
    SessionState::Registration firstController(SessionStage::interface, note("login items"));
    SessionState::Registration laterController(SessionStage::interface, note("app monitor"));
    SessionState::Registration journal(SessionStage::application, note("journal"));
    SessionState::Registration cache(SessionStage::kit, note("cursor hashes"));
    std::optional<SessionState::Registration> gone(std::in_place, SessionStage::engine, note("gone"));
    gone.reset();

    session.reset();
    EXPECT_EQ(ended, (std::vector<std::string>{"journal", "app monitor", "login items", "engine", "cursor hashes",
                                               "worker", "status items"}));
}
