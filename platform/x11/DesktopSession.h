#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/CanberraSounds.h"
#include "platform/x11/DesktopProcessInfo.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XCursorSource.h"
#include "platform/x11/XEventSystem.h"
#include "platform/x11/XEventThread.h"
#include "platform/x11/XHotKeys.h"
#include "platform/x11/XInputDecoder.h"
#include "platform/x11/XKeyboardLayouts.h"
#include "platform/x11/XMenuPresenter.h"
#include "platform/x11/XPostedEvents.h"
#include "platform/x11/XPressHolds.h"
#include "platform/x11/XScreens.h"
#include "platform/x11/XStatusItemWindows.h"
#include "platform/x11/XTestPoster.h"
#include "platform/x11/XUserResponder.h"
#include "platform/x11/XWindowList.h"
#include "platform/x11/XWindowServer.h"
#include "platform/x11/XWorkspace.h"
#include "platform/x11/XdgAutostart.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::x11 {

struct DesktopOptions {
    // The X display; empty: the one DISPLAY names.
    std::string display;
    // The program's home folder, where its settings and files live.
    std::filesystem::path home;
    std::string ownBundleIdentifier = "com.quillfern.Stillpress";
    std::string ownName = "Stillpress";
};

// No X server answers at the display: "cannot open display :5".
class DesktopUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's session on an X11 desktop: the system clock, the X server's input, windows,
// screens, cursor, keyboard and hot keys, the applications' interfaces over AT-SPI, and the
// program's settings in its home folder, installed as the platform's services for as long as it
// lives. Two connections to the server: one that only the event thread reads (input, grabs, the
// keyboard's and screens' changes) and one for every other thread's requests (posting, windows,
// the cursor, the program's own windows). At its end the program lets go of every button and key it holds.
class DesktopSession {
public:
    // Throws DesktopUnavailable when the display cannot be reached, std::runtime_error when the
    // server lacks what the program needs (XInput 2.2, XTest, XKB).
    explicit DesktopSession(DesktopOptions options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The default home folder: $XDG_CONFIG_HOME/stillpress (~/.config/stillpress).
    static std::filesystem::path defaultHome();

    const std::string& displayName() const { return requests_->name(); }
    const std::filesystem::path& home() const { return home_; }
    UserDefaults& defaults() { return defaults_; }
    std::filesystem::path preferencesFile() const;
    XEventSystem& events() { return *events_; }
    XTestPoster& poster() { return poster_; }
    CanberraSounds& sounds() { return sounds_; }

    // Runs once, on the main thread, when the X server goes away.
    void setServerLostHandler(std::function<void()> handler);

private:
    struct MainRunLoop {
        MainRunLoop();
        ~MainRunLoop();
    };
    static std::unique_ptr<XConnection> connect(const std::string& display);
    // What the event thread reads; the parts made on it are used only there.
    void dispatch(_XEvent& event);
    void startOnEventThread();
    void readKeyboardMap();
    void serverLost();
    static unsigned long makeLeaderWindow(XConnection& connection);

    MainRunLoop mainRunLoop_;
    std::filesystem::path home_;
    std::string ownBundleIdentifier_;
    std::unique_ptr<XConnection> requests_;
    std::unique_ptr<XConnection> input_;
    // An unmapped window that names this process, as every X client's leader window does.
    unsigned long leaderWindow_ = 0;
    std::function<void()> lostHandler_;
    std::atomic<bool> lostTold_{false};

    XPostedEvents posted_;
    XTestPoster poster_;
    XEventThread thread_;
    std::atomic<bool> dispatching_{false};
    XPressHolds holds_;
    std::unique_ptr<XInputDecoder> decoder_;  // made and used on the event thread
    std::unique_ptr<XScreens> screens_;       // made and read again on the event thread
    int xkbEventBase_ = -1;
    std::unique_ptr<XEventSystem> events_;
    std::unique_ptr<XHotKeys> hotKeys_;
    XWindowList windowList_;
    XCursorSource cursor_;
    XWorkspace workspace_;
    XKeyboardLayouts keyboardLayouts_;
    DesktopProcessInfo processInfo_;
    AtspiAccessibility accessibility_;
    XWindowServer windowServer_;
    XStatusItemWindows statusItems_;
    XMenuPresenter menus_{*input_, thread_};
    XdgAutostart loginItems_;
    CanberraSounds sounds_;
    XUserResponder responder_{DesktopEntries::shared()};

    ServiceInstallation<Workspace> workspaceInstallation_{workspace_};
    ServiceInstallation<AccessibilityBackend> accessibilityInstallation_{accessibility_};
    ServiceInstallation<WindowList> windowListInstallation_{windowList_};
    ServiceInstallation<CursorSource> cursorInstallation_{cursor_};
    ServiceInstallation<ScreenList> screensInstallation_{*screens_};
    ServiceInstallation<WindowServer> windowServerInstallation_{windowServer_};
    ServiceInstallation<StatusItemHost> statusItemsInstallation_{statusItems_};
    ServiceInstallation<MenuPresenter> menusInstallation_{menus_};
    ServiceInstallation<LoginItemList> loginItemsInstallation_{loginItems_};
    ServiceInstallation<SoundOutput> soundsInstallation_{sounds_};
    ServiceInstallation<UserResponder> responderInstallation_{responder_};
    ServiceInstallation<HotKeySystem> hotKeysInstallation_{*hotKeys_};
    ServiceInstallation<EventSystem> eventSystemInstallation_{*events_};
    ServiceInstallation<EventDelivery> eventDeliveryInstallation_{*events_};
    ServiceInstallation<KeyboardLayouts> keyboardLayoutsInstallation_{keyboardLayouts_};
    ServiceInstallation<ProcessInfo> processInfoInstallation_{processInfo_};
    UserDefaults defaults_;
    ServiceInstallation<UserDefaults> defaultsInstallation_{defaults_};
    UserDefaultsController defaultsController_{defaults_};
    ServiceInstallation<UserDefaultsController> defaultsControllerInstallation_{defaultsController_};
};

}  // namespace platform::x11
