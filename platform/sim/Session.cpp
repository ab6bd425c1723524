#include "platform/sim/Session.h"

#include "platform/events/EventSystem.h"
#include "platform/events/HotKeyCenter.h"
#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Updater.h"
#include "platform/ui/StatusBar.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform::sim {

namespace {
std::atomic<Session*> currentSession{nullptr};
}

std::filesystem::path Session::makeTemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a session home folder");
    return pattern;
}

Session::Session(SessionOptions options)
    : ownsHome_(options.home.empty()),
      home_(ownsHome_ ? makeTemporaryHome() : options.home) {
    if (currentSession.load()) throw std::logic_error("a session is already in force");
    std::filesystem::create_directories(home_ / "Desktop");
    std::filesystem::create_directories(home_ / "Library" / "Preferences");
    processInfo_ = std::make_unique<SimProcessInfo>(options.ownPid, home_);
    ownApplication_ = &workspace_.launch(options.ownBundleIdentifier, options.ownName, options.ownPid);
    ownBundleIdentifier_ = options.ownBundleIdentifier;
    workspace_.setBundlePath(options.ownPid, "/Applications/" + options.ownName + ".app");
    events_ = std::make_unique<SimEventPipeline>(options.ownPid, workspace_,
                                                 [this] { return isAccessibilityTrusted(); });
    user_ = std::make_unique<SimUser>(*events_);
    hotKeys_ = std::make_unique<SimHotKeys>(options.ownPid);
    events_->setKeyInterceptor([hotKeys = hotKeys_.get()](const Event& event) {
        return hotKeys->takeKeyEvent(event);
    });

    accessibility_ =
        std::make_unique<SimAccessibility>(workspace_, [this] { return isAccessibilityTrusted(); });

    Clock::setCurrent(&clock_);
    // The main run loop belongs to this session's clock, bound to the thread that made it.
    RunLoop::resetMain();
    RunLoop::main();
    Workspace::setShared(&workspace_);
    AccessibilityBackend::setShared(accessibility_.get());
    Cursor::setCurrentSystemCursorSource([this] { return currentCursor(); });
    ProcessInfo::setShared(processInfo_.get());
    defaults_ = std::make_unique<UserDefaults>(preferencesFile());
    defaultsController_ = std::make_unique<UserDefaultsController>(*defaults_);
    UserDefaults::setStandard(defaults_.get());
    UserDefaultsController::setShared(defaultsController_.get());
    ScreenList::setShared(&screens_);
    ScreenReadback::setShared(&screenReadback_);
    WindowList::setShared(accessibility_.get());
    EventSystem::setShared(events_.get());
    HotKeySystem::setShared(hotKeys_.get());
    // Snapshots show the session's pointer, in screen coordinates (y up from the first
    // screen's bottom).
    windowServer_.setPointerSource([this]() -> std::optional<Point> {
        std::vector<Screen> screens = screens_.screens();
        Point global = events_->pointerLocation();
        double height = screens.empty() ? 0 : screens.front().frame.height();
        return Point{global.x, height - global.y};
    });
    WindowServer::setShared(&windowServer_);
    SoundOutput::setShared(&sounds_);
    EventDelivery::setShared(events_.get());
    // Pointer events go to the owner of what lies under the pointer: a status item of the menu
    // bar (not yet a window of the window server), a window of the window server, or a window of
    // a simulated application.
    events_->setWindowOwnerLookup([this, pid = options.ownPid](Point flipped) -> ProcessID {
        if (StatusBar::system().itemAt(flipped)) return pid;
        std::vector<Screen> screens = screens_.screens();
        double height = screens.empty() ? 0 : screens.front().frame.height();
        if (auto window = windowServer_.windowAtPoint(Point{flipped.x, height - flipped.y}))
            return window->ownerPid;
        return WindowList::ownerOfWindowAt(flipped);
    });
    LoginItemList::setShared(&loginItems_);
    ServiceManagement::setShared(&serviceManagement_);
    UserResponder::setShared(&answers_);
    KeyboardLayouts::setShared(&keyboardLayouts_);
    Pasteboard::setGeneral(&pasteboard_);
    ScriptRunner::setShared(&scriptRunner_);
    DistributedNotificationCenter::setBus(&distributedNotifications_);
    resetProgramShims();
    currentSession.store(this);
}

Session::~Session() {
    currentSession.store(nullptr);
    resetProgramShims();
    DistributedNotificationCenter::setBus(nullptr);
    ScriptRunner::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    KeyboardLayouts::setShared(nullptr);
    UserResponder::setShared(nullptr);
    ServiceManagement::setShared(nullptr);
    LoginItemList::setShared(nullptr);
    EventDelivery::setShared(nullptr);
    UserDefaultsController::setShared(nullptr);
    UserDefaults::setStandard(nullptr);
    defaultsController_.reset();
    defaults_.reset();
    HotKeySystem::setShared(nullptr);
    EventSystem::setShared(nullptr);
    ScreenReadback::setShared(nullptr);
    ScreenList::setShared(nullptr);
    WindowList::setShared(nullptr);
    AccessibilityBackend::setShared(nullptr);
    Cursor::setCurrentSystemCursorSource(nullptr);
    SoundOutput::setShared(nullptr);
    WindowServer::setShared(nullptr);
    ProcessInfo::setShared(nullptr);
    Workspace::setShared(nullptr);
    RunLoop::resetMain();
    Clock::setCurrent(nullptr);
    if (ownsHome_) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

std::optional<Cursor> Session::currentCursor() const {
    MutexLock lock(cursorMutex_);
    return currentCursor_;
}

void Session::setCurrentCursor(std::optional<Cursor> cursor) {
    MutexLock lock(cursorMutex_);
    currentCursor_ = std::move(cursor);
}

std::filesystem::path Session::preferencesFile() const {
    return home_ / "Library" / "Preferences" / (ownBundleIdentifier_ + ".plist");
}

void Session::resetProgramShims() {
    StatusBar::system().removeAllItems();
    HotKeyCenter::resetShared();
    Updater::resetShared();
    CrashReporter::resetShared();
}

Session* Session::current() { return currentSession.load(); }

}  // namespace platform::sim
