#include "ScratchFolder.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/CrashReportingApplication.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using platform::test::ScratchFolder;

namespace {

std::vector<std::string> journal;

class RecordingDelegate : public Object, public ApplicationDelegate {
public:
    RecordingDelegate() { journal.push_back("init"); }
    static void initialize() { journal.push_back("initialize"); }
    void applicationDidFinishLaunching() override { journal.push_back("did-finish-launching"); }
    void applicationWillTerminate() override { journal.push_back("will-terminate"); }
    bool applicationShouldHandleReopen(bool) override {
        journal.push_back("reopen");
        return false;
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() { journal.clear(); }
    TestDesktop shell{DesktopSetup::shell()};
};

struct Quit {
    const char* name;
    std::function<void(Application&)> quit;
};
const Quit kQuits[] = {
    {"terminate()", [](Application& app) { app.terminate(); }},
    {"terminate: action", [](Application& app) { app.actionNamed("terminate:")(nullptr); }},
    {"SIGTERM", [](Application&) { std::raise(SIGTERM); }},
    {"SIGINT", [](Application&) { std::raise(SIGINT); }},
};

class ApplicationQuit : public ::testing::TestWithParam<Quit> {};

// Every way of quitting ends the run through will-terminate, once, in order, and nothing that
// was due later runs; a setting written just before the quit is on disk when the run ends.
TEST_P(ApplicationQuit, EveryWayOfQuittingTellsTheDelegateOnceInOrder) {
    {
        journal.clear();
        TestDesktop shell{DesktopSetup::shell()};
        Application app;
        RecordingDelegate delegate;
        app.setDelegate(&delegate);
        int later = 0;
        dispatch::afterMain(1.0, [&] {
            shell.session.defaults().setBool("WrittenLast", true);
            GetParam().quit(app);
            dispatch::asyncMain([&] { journal.push_back("block after quitting"); });
        });
        dispatch::afterMain(2.0, [&] { ++later; });
        app.run();
        app.terminate();  // a second quit says nothing more
        EXPECT_EQ(journal, (std::vector<std::string>{"init", "did-finish-launching", "will-terminate"}));
        EXPECT_EQ(later, 0);
        EXPECT_FALSE(app.isRunning());
        const auto saved = PropertyList::readFile(shell.session.preferencesFile());
        ASSERT_TRUE(saved.ok()) << saved.error().message;
        EXPECT_TRUE(saved->find("WrittenLast") && saved->find("WrittenLast")->boolValue() == true);
    }
    // The signals' earlier dispositions are back once the run is over.
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}
INSTANTIATE_TEST_SUITE_P(, ApplicationQuit, ::testing::ValuesIn(kQuits), rowsNamedBy(&Quit::name));

// A signal from outside, while the main loop idles, wakes it through the watcher's source.
TEST_F(ApplicationTest, ASignalFromOutsideWakesTheIdleLoop) {
    Application app;
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    std::thread sender;
    dispatch::asyncMain([&] { sender = std::thread([] { kill(getpid(), SIGTERM); }); });
    app.run();
    sender.join();
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "did-finish-launching", "will-terminate"}));
}

TEST_F(ApplicationTest, TerminateInsideANestedRunEndsTheOuterRunToo) {
    Application app;
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    dispatch::afterMain(1.0, [&] {
        RunLoop::main().perform([&] { app.terminate(); });
        RunLoop::main().runFor(10, RunLoopMode::Modal);  // ended by terminate's stop
        journal.push_back("nested run returned");
    });
    app.run();
    EXPECT_EQ(journal.back(), "nested run returned");
    EXPECT_DOUBLE_EQ(shell.session.clock().now(), 1.0);
}

TEST_F(ApplicationTest, ClassesAreInitialisedOnceBeforeTheirFirstInstance) {
    auto& registry = ClassRegistry::shared();
    registry.registerClass<RecordingDelegate>("RecordingDelegate");
    int initialisations = 0;
    registry.registerClass(
        "Reentrant", [] { return std::make_shared<Object>(); },
        [&] {
            ++initialisations;
            ClassRegistry::shared().make("Reentrant");  // asking for itself while initialising
        });
    EXPECT_TRUE(registry.make("RecordingDelegate"));
    EXPECT_TRUE(registry.make("RecordingDelegate"));
    EXPECT_TRUE(registry.make("Reentrant"));
    EXPECT_TRUE(registry.make("Reentrant"));
    EXPECT_EQ(journal, (std::vector<std::string>{"initialize", "init", "init"}));
    EXPECT_EQ(initialisations, 1);
    EXPECT_EQ(registry.make("Unknown"), nullptr);
    EXPECT_THROW(registry.registerClass<RecordingDelegate>("RecordingDelegate"), std::logic_error);
}

TEST_F(ApplicationTest, AFailedInitialiserRunsAgainNextTime) {
    int attempts = 0;
    ClassRegistry::shared().registerClass(
        "Flaky", [] { return std::make_shared<Object>(); },
        [&] {
            if (++attempts == 1) throw std::runtime_error("not yet");
        });
    EXPECT_THROW(ClassRegistry::shared().make("Flaky"), std::runtime_error);
    EXPECT_TRUE(ClassRegistry::shared().make("Flaky"));
    EXPECT_EQ(attempts, 2);
}

class TestApplication : public CrashReportingApplication {
public:
    TestApplication() { journal.push_back("application"); }
};

// The application main makes the principal class, loads the main interface file (which makes
// and connects the delegate) and runs: the whole life cycle in order.
TEST_F(ApplicationTest, ApplicationMainRunsThePrincipalClassWithItsMainInterface) {
    ScratchFolder bundle;
    ScratchFolder::writeText(bundle / "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>NSPrincipalClass</key><string>TestApplication</string>
<key>NSMainNibFile</key><string>Main</string>
</dict></plist>)");
    ScratchFolder::writeText(bundle / "Main.json", R"({
  "objects": [{"id": "delegate", "class": "RecordingDelegate"}],
  "outlets": [{"object": "owner", "outlet": "delegate", "to": "delegate"}]
})");
    Bundle::setMainBundlePath(bundle.path());
    ClassRegistry::shared().registerClass<TestApplication>("TestApplication");
    ClassRegistry::shared().registerClass<RecordingDelegate>("RecordingDelegate");
    dispatch::afterMain(0.001, [] { Application::shared()->terminate(); });
    const int status = Application::main();
    Bundle::setMainBundlePath(Bundle::defaultResourcesPath());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"application", "initialize", "init", "did-finish-launching",
                                                 "will-terminate"}));
}

TEST_F(ApplicationTest, ApplicationMainRefusesAPrincipalClassThatIsNoApplication) {
    ScratchFolder bundle;
    ScratchFolder::writeText(bundle / "Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>NSPrincipalClass</key><string>RecordingDelegate</string></dict></plist>)");
    Bundle::setMainBundlePath(bundle.path());
    ClassRegistry::shared().registerClass<RecordingDelegate>("RecordingDelegate");
    const int status = Application::main();
    Bundle::setMainBundlePath(Bundle::defaultResourcesPath());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Application::shared(), nullptr);
}

TEST_F(ApplicationTest, AnExceptionFromACalloutIsReportedAndTheRunGoesOn) {
    TestApplication app;
    int after = 0;
    dispatch::afterMain(1.0, [] { throw std::runtime_error("broken timer"); });
    dispatch::afterMain(2.0, [&] {
        ++after;
        app.terminate();
    });
    app.run();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(CrashReporter::shared().reports().size(), 1u);
    EXPECT_EQ(CrashReporter::shared().reports()[0], "uncaught exception: broken timer");
    EXPECT_TRUE(std::filesystem::exists(CrashReporter::reportsFolder()));
    bool logged = false;
    for (const auto& entry : SystemLog::recordedLines())
        logged = logged || entry.line.find("broken timer") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ApplicationTest, ActivationMakesTheProgramFrontmostAndReopenAsksTheDelegate) {
    auto& workspace = shell.session.workspace();
    const ProcessID other = workspace.launch("com.example.Editor", "Editor").pid();
    workspace.activate(other);
    Application app;
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    EXPECT_FALSE(app.isActive());
    app.activateIgnoringOtherApps();
    EXPECT_TRUE(app.isActive());
    EXPECT_EQ(workspace.menuBarOwningApplicationPid(), shell.session.ownApplication().pid());
    app.reopen();
    EXPECT_EQ(journal.back(), "reopen");
}

}  // namespace
