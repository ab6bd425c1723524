#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/RunLoop.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::sim::SimWorkspace;

namespace {

struct QuitCase {
    const char* name;
    SimWorkspace::QuitBehaviour behaviour;
    bool alreadyGone;
    bool accepted;
    double goneAfter;  // -1: still running 10 s later
};
const QuitCase kQuitCases[] = {
    {"accepts and goes", {true, 0}, false, true, 0},
    {"accepts and takes 2 s", {true, 2}, false, true, 2},
    {"accepts and never goes", {true, kDistantFuture}, false, true, -1},
    {"refuses", {false, 0}, false, false, -1},
    {"quit a moment earlier", {true, 0}, true, false, 0},
};

class WorkspaceShellQuit : public ::testing::TestWithParam<QuitCase> {};

// Another copy of the program answers a request to quit as it is set to; an accepted request
// may take a while to take effect, and the program polls for it.
TEST_P(WorkspaceShellQuit, AnotherCopyAcceptsOrRefusesToQuit) {
    const QuitCase& c = GetParam();
    TestDesktop shell{DesktopSetup::shell()};
    auto& workspace = shell.session.workspace();
    const ProcessID other = workspace.launch("com.quillfern.stillpress-beta", "Stillpress").pid();
    workspace.setBundlePath(other, "/Users/me/Downloads/Stillpress.app");
    workspace.setQuitBehaviour(other, c.behaviour);
    if (c.alreadyGone) workspace.terminate(other);
    Workspace& shared = Workspace::shared();
    EXPECT_EQ(shared.terminateApplication(other), c.accepted);
    double goneAt = -1;
    for (int tick = 0; tick <= 100 && goneAt < 0; ++tick) {
        if (!shared.runningApplication(other)) goneAt = shell.session.clock().now();
        else RunLoop::main().runFor(0.1);
    }
    if (c.goneAfter < 0) EXPECT_LT(goneAt, 0);
    else EXPECT_NEAR(goneAt, c.goneAfter, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(, WorkspaceShellQuit, ::testing::ValuesIn(kQuitCases), rowsNamedBy(&QuitCase::name));

TEST(WorkspaceShell, RunningApplicationsTellWhereTheirBundleLies) {
    TestDesktop shell{DesktopSetup::shell()};
    const auto own = Workspace::shared().runningApplication(shell.session.ownApplication().pid());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->bundlePath, "/Applications/Stillpress.app");
}

TEST(WorkspaceShell, LoginItemsAreObservable) {
    TestDesktop shell{DesktopSetup::shell()};
    LoginItemList& items = LoginItemList::shared();
    int changes = 0;
    auto observation = items.observe("items", [&](const Change&) { ++changes; });
    items.add("/Applications/Stillpress.app");
    items.add("/Applications/Stillpress.app");
    items.add("/Applications/Editor.app");
    items.remove("/Applications/Stillpress.app");
    items.remove("/Applications/Nothing.app");
    EXPECT_EQ(items.items(), std::vector<std::string>{"/Applications/Editor.app"});
    EXPECT_TRUE(items.contains("/Applications/Editor.app"));
    EXPECT_EQ(changes, 3);
}

}  // namespace

// Addresses are opened only when absolute, and with a named application only when it is there.
TEST(WorkspaceShell, OpensAbsoluteAddressesWithTheChosenApplication) {
    TestDesktop shell{DesktopSetup::shell()};
    SimWorkspace& workspace = shell.session.workspace();
    workspace.install("com.example.Browser", "/Applications/Browser.app");
    Workspace& shared = Workspace::shared();
    EXPECT_TRUE(shared.openURL("https://example.com/help"));
    EXPECT_TRUE(shared.openURL("mailto:support@example.com?subject=Hi", "com.example.Browser"));
    EXPECT_FALSE(shared.openURL("https://example.com", "com.example.Missing"));
    for (const char* relative : {"", "help.html", ":x", "1http://x", "ht tp://x"})
        EXPECT_FALSE(shared.openURL(relative)) << relative;
    EXPECT_EQ(workspace.openedURLs().records(),
              (std::vector<SimWorkspace::OpenedURL>{{"https://example.com/help", ""},
                                                    {"mailto:support@example.com?subject=Hi", "com.example.Browser"}}));
}
