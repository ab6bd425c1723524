#include "platform/sim/Session.h"

#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/StatusBar.h"

#include <stdexcept>

namespace platform::sim {

namespace {
ServiceSlot<Session> installedSession{"a session"};
}

Session::OnlySession::OnlySession() {
    if (installedSession.get()) throw std::logic_error("a session is already in force");
}

Session::MainRunLoop::MainRunLoop() {
    RunLoop::resetMain();
    RunLoop::main();
}

Session::MainRunLoop::~MainRunLoop() { RunLoop::resetMain(); }

Session::Session(SessionOptions options)
    : ownBundleIdentifier_(options.ownBundleIdentifier),
      ownApplication_(launchOwnApplication(options)),
      accessibility_(workspace_, [this] { return isAccessibilityTrusted(); }),
      hotKeys_(options.ownPid),
      events_(options.ownPid, workspace_, [this] { return isAccessibilityTrusted(); }),
      home_(options.home),
      processInfo_(options.ownPid, home_.path()),
      defaults_(preferencesFile()) {
    events_.setKeyInterceptor([this](const Event& event) { return hotKeys_.takeKeyEvent(event); });
    wirePointerRouting(options.ownPid);
}

// The state the program kept for this session ends while the session is still whole; then the
// members leave in reverse, each installation before the service it installed.
Session::~Session() { SessionState::end(); }

Application& Session::launchOwnApplication(const SessionOptions& options) {
    Application& own = workspace_.launch(options.ownBundleIdentifier, options.ownName, options.ownPid);
    workspace_.setBundlePath(options.ownPid, "/Applications/" + options.ownName + ".app");
    return own;
}

void Session::wirePointerRouting(ProcessID ownPid) {
    // Snapshots show the session's pointer, in screen coordinates (y up from the first
    // screen's bottom).
    windowServer_.setPointerSource([this]() -> std::optional<Point> {
        std::vector<Screen> screens = screens_.screens();
        Point global = events_.pointerLocation();
        double height = screens.empty() ? 0 : screens.front().frame.height();
        return Point{global.x, height - global.y};
    });
    // Pointer events go to the owner of what lies under the pointer: a status item of the menu
    // bar (not yet a window of the window server), a window of the window server, or a window of
    // a simulated application.
    events_.setWindowOwnerLookup([this, ownPid](Point flipped) -> ProcessID {
        if (StatusBar::system().itemAt(flipped)) return ownPid;
        std::vector<Screen> screens = screens_.screens();
        double height = screens.empty() ? 0 : screens.front().frame.height();
        if (auto window = windowServer_.windowAtPoint(Point{flipped.x, height - flipped.y})) return window->ownerPid;
        return WindowList::ownerOfWindowAt(flipped);
    });
}

std::filesystem::path Session::preferencesFile() const {
    return home_.path() / "Library" / "Preferences" / (ownBundleIdentifier_ + ".plist");
}

Session* Session::current() { return installedSession.get(); }

ServiceSlot<Session>& Session::slot() { return installedSession; }

}  // namespace platform::sim
