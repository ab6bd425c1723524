#pragma once

#include "platform/foundation/Value.h"
#include "tests/desktop/support/AccessibilityBus.h"
#include "tests/desktop/support/AtspiProbe.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/InputRecorder.h"
#include "tests/desktop/support/SessionBus.h"
#include "tests/desktop/support/StillpressRun.h"
#include "tests/desktop/support/XTestUser.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct RealDesktopSetup {
    int width = 1280;
    int height = 800;
    bool accessibilityBus = true;      // false: a session without one, as on a desktop that has none
    bool accessibilityEnabled = true;  // the user's grant: the launcher's "IsEnabled"
};

// An application the desktop launched, as it appeared on the accessibility desktop.
struct LaunchedApplication {
    std::unique_ptr<ChildProcess> process;
    std::optional<AtspiNode> node;  // its application object; none when launched unwatched
    pid_t pid() const { return process->pid(); }
};

// A real X11 desktop of the test's own: Xvfb, a private session bus, the accessibility bus,
// applications written by others, an independent input recorder, and the user's hands. Each
// process it starts (and each one those leave to it, as this process is its children's
// subreaper) is ended by its pid when the desktop ends, also after a failed assertion. After a
// failure the folder with every process's log is kept and named.
class RealDesktop {
public:
    explicit RealDesktop(RealDesktopSetup setup = {});
    RealDesktop(const RealDesktop&) = delete;
    RealDesktop& operator=(const RealDesktop&) = delete;
    ~RealDesktop();

    // Why desktop tests cannot run here (Xvfb not installed), or nothing. In CI (CI set) always
    // nothing: a missing Xvfb fails the tests there instead of skipping them.
    static std::optional<std::string> unavailableReason();

    const std::string& display() const { return xvfb_->name(); }
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& sessionBusAddress() const { return sessionBus_->address(); }
    bool hasAccessibilityBus() const { return accessibilityBus_ != nullptr; }
    const std::string& accessibilityBusAddress() const;
    AccessibilityBus& accessibilityBus();
    // What a process of this desktop's session has in its environment.
    ChildProcess::Environment environment() const;

    AtspiProbe& atspi();
    XTestUser& user() { return *user_; }
    // Started on first use, ready when it answers.
    InputRecorder& recorder();

    // Launches a GTK application with the accessibility bridge and waits (polling the registry)
    // until it shows a window on the accessibility desktop; throws when it does not in time.
    LaunchedApplication& launch(const std::vector<std::string>& argv, bool waitOnAccessibility = true);
    LaunchedApplication& launchWidgetFactory() { return launch({"gtk3-widget-factory"}); }

    StillpressRun& startStillpress(const platform::Dictionary& settings = {},
                                   const std::vector<std::string>& extraArguments = {},
                                   StillpressRun::Start start = StillpressRun::Start::later,
                                   const ChildProcess::Environment& extraEnvironment = {});

    // Ends every process the desktop started and those left to it, the applications first.
    void end();

private:
    void endAdopted(const std::vector<pid_t>& keep);
    void reportFailure() const;

    std::filesystem::path folder_;
    std::unique_ptr<XvfbDisplay> xvfb_;
    std::unique_ptr<SessionBus> sessionBus_;
    std::unique_ptr<AccessibilityBus> accessibilityBus_;
    std::unique_ptr<AtspiProbe> probe_;
    std::unique_ptr<XTestUser> user_;
    std::unique_ptr<InputRecorder> recorder_;
    std::vector<std::unique_ptr<LaunchedApplication>> applications_;
    std::vector<std::unique_ptr<StillpressRun>> runs_;
    int homes_ = 0;
};

}  // namespace desktop

// Skips the test, printing why, where desktop tests cannot run (never in CI).
#define SKIP_WITHOUT_REAL_DESKTOP()                                                                \
    do {                                                                                           \
        if (const std::optional<std::string> reason = ::desktop::RealDesktop::unavailableReason()) \
            GTEST_SKIP() << *reason;                                                               \
    } while (false)
