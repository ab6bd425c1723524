#include "platform/x11/DesktopSession.h"

#include "platform/access/AccessibilityTrust.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/RunLoop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::x11 {

namespace {

template <class T, class Make>
std::unique_ptr<T> madeOn(XEventThread& thread, Make make) {
    std::unique_ptr<T> made;
    thread.performAndWait([&] { made = make(); });
    return made;
}

// The program's own executable, which an autostart entry starts again.
std::filesystem::path runningExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("stillpress") : executable;
}

}  // namespace

DesktopSession::MainRunLoop::MainRunLoop() {
    RunLoop::resetMain();
    RunLoop::main();
}

DesktopSession::MainRunLoop::~MainRunLoop() { RunLoop::resetMain(); }

std::filesystem::path DesktopSession::defaultHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::filesystem::path(config) / "stillpress";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/") / ".config" / "stillpress";
}

std::unique_ptr<XConnection> DesktopSession::connect(const std::string& display) {
    std::string error;
    std::unique_ptr<XConnection> connection = XConnection::open(display, error);
    if (!connection) throw DesktopUnavailable(error);
    return connection;
}

DesktopSession::DesktopSession(DesktopOptions options)
    : home_(options.home.empty() ? defaultHome() : options.home),
      ownBundleIdentifier_(options.ownBundleIdentifier),
      ownName_(options.ownName),
      requests_(connect(options.display)),
      input_(connect(options.display)),
      leaderWindow_(makeLeaderWindow(*requests_)),
      poster_(*requests_, posted_, [this] { return events_ ? events_->userModifierFlags() : 0; }),
      thread_(*input_,
              [this](XEvent& event) {
                  if (dispatching_.load()) dispatch(event);
              }),
      holds_(*input_, thread_),
      decoder_(madeOn<XInputDecoder>(thread_,
                                     [this] {
                                         return std::make_unique<XInputDecoder>(
                                             *input_, posted_, static_cast<ProcessID>(getpid()),
                                             [this](EventRef event, const XInputDecoder::Entry& entry) {
                                                 events_->setInputState(decoder_->pointer(), decoder_->userFlags(),
                                                                        decoder_->allFlags());
                                                 if (entry.isPress)
                                                     holds_.pressEntered(*event, entry.isKey, entry.xDetail);
                                                 if (entry.isButtonRelease && !entry.own)
                                                     poster_.userReleased(entry.xDetail, entry.fromXTest);
                                                 events_->enter(std::move(event), entry);
                                             });
                                     })),
      screens_(madeOn<XScreens>(thread_, [this] { return std::make_unique<XScreens>(*input_); })),
      events_(std::make_unique<XEventSystem>(poster_, holds_, [] { return AccessibilityTrust::isProcessTrusted(); })),
      hotKeys_(std::make_unique<XHotKeys>(*input_, thread_)),
      windowList_(*requests_, static_cast<ProcessID>(getpid())),
      cursor_(*requests_),
      workspace_(*requests_, static_cast<ProcessID>(getpid()), options.ownBundleIdentifier, options.ownName),
      processInfo_(home_),
      windowServer_(*requests_, leaderWindow_),
      loginItems_(XdgAutostart::defaultFolder(), runningExecutable(), home_),
      defaults_(preferencesFile()) {
    if (!decoder_->isAvailable()) throw std::runtime_error("the X server at " + displayName() + " has no XInput 2.2");
    if (!poster_.isAvailable()) throw std::runtime_error("the X server at " + displayName() + " has no XTest");
    std::filesystem::create_directories(home_);
    input_->setLostHandler([this] { serverLost(); });
    requests_->setLostHandler([this] { serverLost(); });
    thread_.performAndWait([this] { startOnEventThread(); });
    dispatching_.store(true);
}

// The program's state for this session ends while the session is whole; then the event thread
// stops handing events to the parts, which leave in reverse, the installations first.
DesktopSession::~DesktopSession() {
    SessionState::end();
    thread_.performAndWait([this] { dispatching_.store(false); });
    poster_.releaseAll();
    if (leaderWindow_ != 0 && !requests_->isLost()) {
        XDestroyWindow(requests_->display(), leaderWindow_);
        XFlush(requests_->display());
    }
}

std::filesystem::path DesktopSession::preferencesFile() const {
    return home_ / "Library" / "Preferences" / (ownBundleIdentifier_ + ".plist");
}

void DesktopSession::setServerLostHandler(std::function<void()> handler) { lostHandler_ = std::move(handler); }

void DesktopSession::serverLost() {
    if (lostTold_.exchange(true)) return;
    RunLoop::main().perform([this] {
        if (lostHandler_) lostHandler_();
    });
}

void DesktopSession::startOnEventThread() {
    Display* display = input_->display();
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | PropertyChangeMask);
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEventBase_, &error, &major, &minor))
        throw std::runtime_error("the X server at " + displayName() + " has no XKB");
    XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                    XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    readKeyboardMap();
}

void DesktopSession::readKeyboardMap() {
    const std::shared_ptr<const XKeyboardMap> map = XKeyboardMap::read(*input_);
    decoder_->setKeyboardMap(map);
    poster_.setKeyboardMap(map);
    holds_.setKeyboardMap(map);
    hotKeys_->setKeyboardMap(map);
    keyboardLayouts_.setKeyboardMap(map);
}

void DesktopSession::dispatch(XEvent& event) {
    if (decoder_->handle(event)) return;
    if (holds_.handle(event)) return;
    if (hotKeys_->handle(event)) return;
    if (event.type == xkbEventBase_) {
        const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
        if (xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify || xkb.xkb_type == XkbStateNotify)
            readKeyboardMap();
        return;
    }
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        readKeyboardMap();
        return;
    }
    // Another client's window came up: the program's floating windows go back above it.
    if (event.type == MapNotify && !event.xmap.override_redirect)
        RunLoop::main().perform([this] { windowServer_.restack(); });
    screens_->handle(event);
    if (event.type == CreateNotify || event.type == DestroyNotify) windowList_.forgetOwners();
    workspace_.handle(event);
}

std::unique_ptr<StatusItemHost> DesktopSession::makeRemoteStatusItems() {
    if (sessionBus_ && StatusNotifierItems::hostIsRegistered(*sessionBus_))
        return std::make_unique<StatusNotifierItems>(*sessionBus_, statusItems_, "stillpress", ownName_);
    if (XTrayIcons::trayOf(*requests_) != 0) return std::make_unique<XTrayIcons>(requests_->name(), statusItems_);
    SystemLog::write(SystemLog::Level::Notice,
                     "no status notifier host or system tray: the status item shows in a window of its own");
    return nullptr;
}

unsigned long DesktopSession::makeLeaderWindow(XConnection& connection) {
    // Other copies of the program find it there.
    Display* display = connection.display();
    const unsigned long leader = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent,
                                               InputOnly, nullptr, 0, nullptr);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, leader, connection.atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XClassHint hint{const_cast<char*>("stillpress"), const_cast<char*>("Stillpress")};
    XSetClassHint(display, leader, &hint);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{};
        char* name = host;
        if (XStringListToTextProperty(&name, 1, &machine)) {
            XSetWMClientMachine(display, leader, &machine);
            XFree(machine.value);
        }
    }
    XFlush(display);
    return leader;
}

}  // namespace platform::x11
