#pragma once

#include "VXKit/foundation/VXUniversalMonitor.h"
#include "app/interface/QJAboutController.h"
#include "app/interface/SPClicksPanelController.h"
#include "app/interface/SPWelcomeWindowController.h"

#include "platform/foundation/CrashReporterDelegate.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/UpdaterDelegate.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ApplicationDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SPMainMenuController;
class SPPrefsController;

// The application delegate: takes the process from the application main to a running menu-bar
// application and back. It makes sure one copy runs, chooses the update feed, keeps house
// after user input, recognises a first run and an upgrade, makes the engine and is its
// delegate, starts the crash reporter, and 0.75 s after the reporter hands control back starts
// the engine, marks the status item ready and makes the clicks panel. At termination it ends a
// drag in progress, saves the click counts and the settings. Main thread.
class SPAppDelegate : public platform::Object,
                      public platform::ApplicationDelegate,
                      public platform::CrashReporterDelegate,
                      public platform::UpdaterDelegate {
public:
    // The interface starts this long after the crash reporter hands control back.
    static constexpr double kUIDelay = 0.75;
    // Without a hand-back by then, the interface starts anyway.
    static constexpr double kHandBackWatchdog = 10.0;
    // How long a copy that accepted to quit may take to go.
    static constexpr double kOtherCopyQuitTimeout = 5.0;
    // Builds from this one on show no upgrade welcome.
    static constexpr int64_t kFirstBuildWithoutUpgradeWelcome = 344;

    // The class initialiser: the status item first, then the settings' registration.
    static void initialize();
    // Asks another running copy to quit; true when this copy must quit instead (after telling
    // the user).
    static bool isAlreadyRunning();
    // The settings a reset of the advanced preferences would put back: none (nothing).
    static std::optional<std::vector<std::string>> resettableDefaultsKeys() { return std::nullopt; }
    // Whether the settings hold, for any resettable key, a value other than the shared defaults
    // controller's initial value for it, which is none (the controller keeps no initial values):
    // so a key with any value set or registered counts. With no keys, false; so start-up never
    // switches "AdvancedPrefsOn" on.
    static bool advancedPrefsAreInUse();
    static bool advancedPrefsAreInUse(const std::vector<std::string>& keys);

    SPAppDelegate();
    ~SPAppDelegate() override;

    bool isQuitting() const { return quitting_; }
    bool isFirstRun() const { return firstRun_; }
    bool isVersionUpgrade() const { return versionUpgrade_; }
    // Made on first use; null when the guide cannot be made (each call tries again).
    SPWelcomeWindowController* welcomeWindowController();
    // The guide made so far, if any; makes none.
    SPWelcomeWindowController* existingWelcomeWindowController() const { return welcome_.get(); }
    SPClicksPanelController* clicksPanelController() const { return clicksPanel_.get(); }

    // The preferences window, made on first use.
    SPPrefsController& prefsController();
    bool hasPrefsController() const { return prefs_ != nullptr; }
    void loadPrefsWindow();
    // Closes the about box first, brings the program forward and shows the preferences.
    void showPreferences();
    // Shows the about box, made on first use; a box that could not be made is tried again at the
    // next call.
    void showAbout();
    // Closes the about box if it was made.
    void closeAbout();
    QJAboutController* aboutController() const { return about_.get(); }

    void doHousekeeping();
    void doFastHousekeeping();
    void showWelcomeWindow();
    void doUI();

    // The engine's delegate calls: the guide's pages, or without a guide a plain alert that
    // tells what is missing.
    void needsAX();
    void needsTutorial();
    void warnAX();

    void applicationDidFinishLaunching() override;
    void applicationWillTerminate() override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
    void crashReporterDidFinishStarting() override;

    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    // "showPreferences:" and "showAbout:", for the main interface file.
    Action actionNamed(std::string_view selector) override;

private:
    static bool testFirstRun();
    static bool testVersionUpgraded();
    void distributionInit();
    void startEngineAndInterface();

    std::shared_ptr<SPMainMenuController> menuController_;
    std::unique_ptr<SPClicksPanelController> clicksPanel_;
    std::shared_ptr<SPWelcomeWindowController> welcome_;
    std::shared_ptr<SPPrefsController> prefs_;
    std::unique_ptr<QJAboutController> about_;
    std::unique_ptr<VXUniversalMonitor> slowHousekeepingMonitor_;
    std::unique_ptr<VXUniversalMonitor> fastHousekeepingMonitor_;
    platform::Observation overrideObservation_;
    platform::Observation clickedObservation_;
    bool engineMade_ = false;
    bool firstRun_ = false;
    bool versionUpgrade_ = false;
    bool quitting_ = false;
    bool uiScheduled_ = false;
    platform::WeakSelf<SPAppDelegate> self_{this};
};
