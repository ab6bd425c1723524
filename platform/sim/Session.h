#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/VirtualClock.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimAnswers.h"
#include "platform/sim/SimDistributedNotifications.h"
#include "platform/sim/SimEventPipeline.h"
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
#include <memory>
#include <mutex>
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
// as the platform's; destroying it removes them. Only the composition root and tests reach it.
class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    VirtualClock& clock() { return clock_; }
    const std::filesystem::path& home() const { return home_; }
    SimWorkspace& workspace() { return workspace_; }
    SimProcessInfo& processInfo() { return *processInfo_; }
    Application& ownApplication() { return *ownApplication_; }
    // The program's settings, kept in the home folder's preferences, and their controller.
    UserDefaults& defaults() { return *defaults_; }
    UserDefaultsController& defaultsController() { return *defaultsController_; }
    std::filesystem::path preferencesFile() const;
    SimScreens& screens() { return screens_; }
    // What the displays show, as a framebuffer read-back sees it.
    SimScreenReadback& screenReadback() { return screenReadback_; }
    SimEventPipeline& events() { return *events_; }
    // The hot-key registry: the program's hot keys and the combinations other applications hold.
    SimHotKeys& hotKeys() { return *hotKeys_; }
    SimUser& user() { return *user_; }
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
    SimAccessibility& accessibility() { return *accessibility_; }
    // The cursor the desktop shows (the arrow at first; nothing: none is shown).
    std::optional<Cursor> currentCursor() const;
    void setCurrentCursor(std::optional<Cursor> cursor);

    // The session in force, or nullptr.
    static Session* current();

private:
    static std::filesystem::path makeTemporaryHome();
    // The process-wide parts of the program's platform that hold session state start clean.
    static void resetProgramShims();

    VirtualClock clock_;
    bool ownsHome_;
    std::filesystem::path home_;
    SimWorkspace workspace_;
    std::unique_ptr<SimProcessInfo> processInfo_;
    Application* ownApplication_;
    std::string ownBundleIdentifier_;
    std::unique_ptr<UserDefaults> defaults_;
    std::unique_ptr<UserDefaultsController> defaultsController_;
    SimScreens screens_;
    SimScreenReadback screenReadback_{screens_};
    // Before the pipeline, which asks it about key events until it goes.
    std::unique_ptr<SimHotKeys> hotKeys_;
    std::unique_ptr<SimEventPipeline> events_;
    std::unique_ptr<SimUser> user_;
    SimWindowServer windowServer_;
    SimSounds sounds_;
    SimLoginItems loginItems_;
    SimServiceManagement serviceManagement_;
    SimAnswers answers_;
    SimKeyboardLayouts keyboardLayouts_;
    SimPasteboard pasteboard_;
    SimScriptRunner scriptRunner_{workspace_};
    SimDistributedNotifications distributedNotifications_;
    std::atomic<bool> accessibilityTrusted_{false};
    std::unique_ptr<SimAccessibility> accessibility_;
    mutable Mutex cursorMutex_;
    std::optional<Cursor> currentCursor_ GUARDED_BY(cursorMutex_) = Cursor::arrowCursor();
};

}  // namespace platform::sim
