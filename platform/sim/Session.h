#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/time/VirtualClock.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimAnswers.h"
#include "platform/sim/SimCursor.h"
#include "platform/sim/SimDistributedNotifications.h"
#include "platform/sim/SimEventPipeline.h"
#include "platform/sim/SimHomeFolder.h"
#include "platform/sim/SimHotKeys.h"
#include "platform/sim/SimKeyboardLayouts.h"
#include "platform/sim/SimLoginItems.h"
#include "platform/sim/SimPasteboard.h"
#include "platform/sim/SimProcessInfo.h"
#include "platform/sim/SimScreenReadback.h"
#include "platform/sim/SimScreens.h"
#include "platform/sim/SimScriptRunner.h"
#include "platform/sim/SimServiceManagement.h"
#include "platform/sim/SimSounds.h"
#include "platform/sim/SimUser.h"
#include "platform/sim/SimWindowServer.h"
#include "platform/sim/SimWorkspace.h"
#include "platform/ui/Cursor.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::sim {

struct SessionOptions {
    // The session's home folder; empty makes a fresh temporary one, removed with the session.
    std::filesystem::path home;
    // The program's own identity in the session.
    std::string ownBundleIdentifier = "com.quillfern.Stillpress";
    std::string ownName = "Stillpress";
    ProcessID ownPid = 100;
};

// The simulated desktop session: one per test or run. Making it installs its clock and services
// as the platform's, one installation member each, so that they leave in the reverse order and a
// session that cannot be made leaves nothing installed; when it ends, the state the program kept
// in the process for it ends first (platform::SessionState), while everything is still in force.
// Only the composition root and tests reach it.
class Session {
public:
    // Throws when a session is in force already, or when the home folder cannot be made.
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    VirtualClock& clock() { return clock_; }
    const std::filesystem::path& home() const { return home_.path(); }
    SimWorkspace& workspace() { return workspace_; }
    SimProcessInfo& processInfo() { return processInfo_; }
    Application& ownApplication() { return ownApplication_; }
    // The program's settings, kept in the home folder's preferences, and their controller.
    UserDefaults& defaults() { return defaults_; }
    UserDefaultsController& defaultsController() { return defaultsController_; }
    std::filesystem::path preferencesFile() const;
    SimScreens& screens() { return screens_; }
    // What the displays show, as a framebuffer read-back sees it.
    SimScreenReadback& screenReadback() { return screenReadback_; }
    SimEventPipeline& events() { return events_; }
    // The hot-key registry: the program's hot keys and the combinations other applications hold.
    SimHotKeys& hotKeys() { return hotKeys_; }
    SimUser& user() { return user_; }
    SimWindowServer& windowServer() { return windowServer_; }
    SimSounds& sounds() { return sounds_; }
    // The session's login items.
    SimLoginItems& loginItems() { return loginItems_; }
    // The launch service: helper login items and the user's jobs.
    SimServiceManagement& serviceManagement() { return serviceManagement_; }
    // The user's scripted answers to the program's menus and alerts, and what was shown.
    SimAnswers& answers() { return answers_; }
    // The keyboard layouts the user can switch between, and the one in force.
    SimKeyboardLayouts& keyboardLayouts() { return keyboardLayouts_; }
    // The general pasteboard, shared by the program and every simulated application.
    SimPasteboard& pasteboard() { return pasteboard_; }
    // Scripts sent to the simulated applications, and the browsers that answer them.
    SimScriptRunner& scriptRunner() { return scriptRunner_; }
    // Notifications between the applications of the session.
    SimDistributedNotifications& distributedNotifications() { return distributedNotifications_; }

    // Whether the user has granted the program the use of the accessibility interface; a test
    // may change it at any time, from any thread.
    bool isAccessibilityTrusted() const { return accessibilityTrusted_.load(); }
    void setAccessibilityTrusted(bool trusted) { accessibilityTrusted_.store(trusted); }
    // The simulated applications' interface trees and the record of what the program asked.
    SimAccessibility& accessibility() { return accessibility_; }
    // The cursor the desktop shows (the arrow at first; nothing: none is shown).
    std::optional<Cursor> currentCursor() const { return cursor_.currentCursor(); }
    void setCurrentCursor(std::optional<Cursor> cursor) { cursor_.setCurrentCursor(std::move(cursor)); }

    // The session in force, or nullptr.
    static Session* current();
    static ServiceSlot<Session>& slot();

private:
    // Refuses a second session before anything of this one is made.
    struct OnlySession {
        OnlySession();
    };
    // The main run loop belongs to this session's clock, bound to the thread that made it: a
    // fresh one when the session starts, and none left when it ends.
    struct MainRunLoop {
        MainRunLoop();
        ~MainRunLoop();
    };
    Application& launchOwnApplication(const SessionOptions& options);
    void wirePointerRouting(ProcessID ownPid);

    OnlySession onlySession_;
    VirtualClock clock_;
    ClockInstallation clockInstallation_{clock_};
    MainRunLoop mainRunLoop_;
    std::string ownBundleIdentifier_;

    // The desktop: applications, input, windows and the rest of what the applications share.
    SimWorkspace workspace_;
    ServiceInstallation<Workspace> workspaceInstallation_{workspace_};
    Application& ownApplication_;
    std::atomic<bool> accessibilityTrusted_{false};
    SimAccessibility accessibility_;
    ServiceInstallation<AccessibilityBackend> accessibilityInstallation_{accessibility_};
    ServiceInstallation<WindowList> windowListInstallation_{accessibility_};
    SimCursor cursor_;
    ServiceInstallation<CursorSource> cursorInstallation_{cursor_};
    SimScreens screens_;
    ServiceInstallation<ScreenList> screensInstallation_{screens_};
    SimScreenReadback screenReadback_{screens_};
    ServiceInstallation<ScreenReadback> screenReadbackInstallation_{screenReadback_};
    // Before the pipeline, which asks it about key events until it goes.
    SimHotKeys hotKeys_;
    ServiceInstallation<HotKeySystem> hotKeysInstallation_{hotKeys_};
    SimEventPipeline events_;
    ServiceInstallation<EventSystem> eventSystemInstallation_{events_};
    ServiceInstallation<EventDelivery> eventDeliveryInstallation_{events_};
    SimUser user_{events_};
    SimWindowServer windowServer_;
    ServiceInstallation<WindowServer> windowServerInstallation_{windowServer_};
    SimSounds sounds_;
    ServiceInstallation<SoundOutput> soundsInstallation_{sounds_};
    SimAnswers answers_;
    ServiceInstallation<UserResponder> answersInstallation_{answers_};
    SimKeyboardLayouts keyboardLayouts_;
    ServiceInstallation<KeyboardLayouts> keyboardLayoutsInstallation_{keyboardLayouts_};
    SimPasteboard pasteboard_;
    ServiceInstallation<Pasteboard> pasteboardInstallation_{pasteboard_};
    SimScriptRunner scriptRunner_{workspace_};
    ServiceInstallation<ScriptRunner> scriptRunnerInstallation_{scriptRunner_};
    SimDistributedNotifications distributedNotifications_;
    ServiceInstallation<DistributedNotificationCenter::Bus> distributedNotificationsInstallation_{
        distributedNotifications_};
    SimLoginItems loginItems_;
    ServiceInstallation<LoginItemList> loginItemsInstallation_{loginItems_};
    SimServiceManagement serviceManagement_;
    ServiceInstallation<ServiceManagement> serviceManagementInstallation_{serviceManagement_};

    // The user's account: the home folder, and the program's settings kept in it.
    SimHomeFolder home_;
    SimProcessInfo processInfo_;
    ServiceInstallation<ProcessInfo> processInfoInstallation_{processInfo_};
    UserDefaults defaults_;
    ServiceInstallation<UserDefaults> defaultsInstallation_{defaults_};
    UserDefaultsController defaultsController_{defaults_};
    ServiceInstallation<UserDefaultsController> defaultsControllerInstallation_{defaultsController_};

    // Last: the session is in force only once all of it is.
    ServiceInstallation<Session> sessionInstallation_{*this};
};

}  // namespace platform::sim
