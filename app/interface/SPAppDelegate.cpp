#include "app/interface/SPAppDelegate.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXLog.h"
#include "VXKit/foundation/VXPlaceholderText.h"
#include "VXKit/foundation/VXSystemInfo.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "VXKit/interface/VXPopupWindowButton.h"
#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPApplicationHelpers.h"
#include "app/engine/SPDefaultSettings.h"
#include "app/interface/SPBuildSettings.h"
#include "app/interface/SPEngineLink.h"
#include "app/interface/SPMainMenuController.h"
#include "app/interface/SPPrefsController.h"
#include "app/interface/SPStartupJournal.h"
#include "app/interface/SPUpdateFeed.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CrashReporter.h"
#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/Updater.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <random>

using namespace platform;

namespace {

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isGone(ProcessID pid) {
    const std::optional<RunningApplication> app = Workspace::shared().runningApplication(pid);
    return !app || app->isTerminated;
}

// Runs the main loop until the application has gone, at most `timeout`.
bool waitUntilGone(ProcessID pid, TimeInterval timeout) {
    Clock& clock = Clock::current();
    const TimePoint deadline = clock.now() + timeout;
    while (!isGone(pid)) {
        const TimeInterval left = deadline - clock.now();
        if (left <= 0) return false;
        RunLoop::main().runFor(std::min(0.1, left));
    }
    return true;
}

std::optional<std::string> ownBundlePath() {
    const auto own = Workspace::shared().runningApplication(ProcessInfo::shared().processIdentifier());
    return own ? own->bundlePath : std::nullopt;
}

// The copy that quit was started at login: this one is now.
void takeOverLoginItem(const RunningApplication& other) {
    const std::optional<std::string> own = ownBundlePath();
    if (!other.bundlePath || !own || *other.bundlePath == *own) return;
    LoginItemList& items = LoginItemList::shared();
    if (!items.contains(*other.bundlePath)) return;
    items.remove(*other.bundlePath);
    items.add(*own);
}

// Without the window that would show it (the guide, the about box: their interface files are
// missing), the program still tells the user, in a plain alert. From the main queue: the engine
// asks from inside its own change handling, which a modal run must not hold up.
void tellUser(std::string message, std::string informative) {
    VXDispatchAsyncMain([message = std::move(message), informative = std::move(informative)] {
        if (Application* app = Application::shared()) app->activateIgnoringOtherApps();
        Alert alert;
        alert.setMessageText(message);
        alert.setInformativeText(informative);
        alert.addButton("OK");
        alert.runModal();
    });
}

void tellAlreadyRunning(const RunningApplication& other) {
    const Value ownName = Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleName");
    const std::string me = ownName.asString() ? *ownName.asString() : std::string("Stillpress");
    const std::string them = other.localizedName == me ? "another copy" : other.localizedName;
    Alert alert;
    alert.setMessageText(VXFillPlaceholders("%@ is already running.", {other.localizedName}));
    alert.setInformativeText(VXFillPlaceholders("%@ cannot start while %@ is running.", {me, them}));
    alert.addButton("Quit");
    alert.runModal();
}

// A build number stored as an integer or as a string; 0 when absent or unreadable.
int64_t buildNumber(const Value& value) {
    if (const auto number = value.integerValue()) return *number;
    if (const std::string* text = value.asString()) {
        int64_t parsed = 0;
        const char* begin = text->data();
        while (begin != text->data() + text->size() && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
        std::from_chars(begin, text->data() + text->size(), parsed);
        return parsed;
    }
    return 0;
}

}  // namespace

void SPAppDelegate::initialize() {
    platform::assertMainThread();
    std::srand(std::random_device{}());
    VXStatusItemController::sharedInstance();
    SPStartupJournal::record("status item made");
    SPDefaultSettings::registerDefaults();
    SPStartupJournal::record("defaults registered");
    // The click symbols are drawn for the legacy offsets; set before any pop-up exists.
    VXPopupWindowButton::setLegacyMode(true);
}

bool SPAppDelegate::isAlreadyRunning() {
    platform::assertMainThread();
    const ProcessID own = ProcessInfo::shared().processIdentifier();
    Workspace& workspace = Workspace::shared();
    for (const RunningApplication& other : workspace.runningApplications()) {
        if (other.pid == own || other.isTerminated || !other.bundleIdentifier) continue;
        if (!SPIsOwnBundleIdentifier(lowercased(*other.bundleIdentifier))) continue;
        SPStartupJournal::record("asked another copy to quit");
        const bool accepted = workspace.terminateApplication(other.pid);
        // Two copies must never run together (two taps would click every dwell twice), so an
        // accepted request counts only once the other copy has gone; a refusal from a copy
        // that had just quit by itself is no refusal.
        if (accepted ? waitUntilGone(other.pid, kOtherCopyQuitTimeout) : isGone(other.pid)) {
            takeOverLoginItem(other);
            SPStartupJournal::record("the other copy has gone");
            continue;
        }
        SPStartupJournal::record("the other copy runs on");
        tellAlreadyRunning(other);
        return true;
    }
    return false;
}

SPAppDelegate::SPAppDelegate() {
    if (isAlreadyRunning()) {
        quitting_ = true;
        VXDispatchAfterMain(
            [] {
                if (Application* app = Application::shared()) app->terminate();
            },
            0.001);
        return;
    }
    distributionInit();
    slowHousekeepingMonitor_ =
        VXUniversalMonitor::housekeepingMonitorWithImmediateRun(false, 1, 15.0, [this] { doHousekeeping(); });
    doFastHousekeeping();
    fastHousekeepingMonitor_ = VXUniversalMonitor::fastHousekeepingMonitorWithBlock([this] { doFastHousekeeping(); });
    firstRun_ = testFirstRun();
    versionUpgrade_ = testVersionUpgraded();
    if (firstRun_) showWelcomeWindow();
    else if (versionUpgrade_) {
        if (SPWelcomeWindowController* welcome = welcomeWindowController()) welcome->doUpgradeWelcome();
    }

    SPEngineLink& engine = SPEngineLink::shared();
    engine.makeEngine(*this);
    engineMade_ = true;
    SPStartupJournal::record("engine made");
    overrideObservation_ = engine.observeOverride(
        [] { VXStatusItemController::sharedInstance().setOverride(SPEngineLink::shared().override()); });
    if (advancedPrefsAreInUse()) UserDefaults::standard().setBool(SPPrefsKeyName(SPPrefsKey::AdvancedPrefsOn), true);
    // The status item's look clears a pending hover on every click; here a held engine makes
    // the click point at the guide that holds it.
    clickedObservation_ = NotificationCenter::defaultCenter().addObserver(
        VXStatusItemController::kClickedNotification, nullptr, [this](const Notification&) {
            if (!SPEngineLink::shared().override()) return;
            if (Application* app = Application::shared()) app->activateIgnoringOtherApps();
            if (SPWelcomeWindowController* welcome = welcomeWindowController()) welcome->bringAttentionToWindow();
        });
}

SPAppDelegate::~SPAppDelegate() = default;

bool SPAppDelegate::advancedPrefsAreInUse() {
    const std::optional<std::vector<std::string>> keys = resettableDefaultsKeys();
    return keys && advancedPrefsAreInUse(*keys);
}

bool SPAppDelegate::advancedPrefsAreInUse(const std::vector<std::string>& keys) {
    const UserDefaults& defaults = UserDefaults::standard();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const std::string& key) { return !defaults.objectForKey(key).isNull(); });
}

bool SPAppDelegate::testFirstRun() {
    UserDefaults& defaults = UserDefaults::standard();
    const bool hasRunBefore = defaults.boolForKey(SPPrefsKeyName(SPExtraPrefsKey::QFUsageHasRunBefore));
    defaults.setBool(SPPrefsKeyName(SPExtraPrefsKey::QFUsageHasRunBefore), true);
    return !hasRunBefore;
}

bool SPAppDelegate::testVersionUpgraded() {
    const int64_t current = VXBundleBuildNumber().value_or(0);
    if (current <= 0) return false;
    UserDefaults& defaults = UserDefaults::standard();
    const int64_t previous = buildNumber(defaults.objectForKey(SPPrefsKeyName(SPPrefsKey::AppVersion)));
    defaults.setObject(SPPrefsKeyName(SPPrefsKey::AppVersion),
                       Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion"));
    return previous <= 0 || (previous < current && previous < kFirstBuildWithoutUpgradeWelcome);
}

void SPAppDelegate::distributionInit() {
    Updater& updater = Updater::shared();
    updater.setDelegate(this);
    updater.setFeedURL(SPUpdateFeed::choose(SPUpdateFeed::current()));
}

SPWelcomeWindowController* SPAppDelegate::welcomeWindowController() {
    platform::assertMainThread();
    if (!welcome_) welcome_ = SPWelcomeWindowController::make();
    return welcome_.get();
}

void SPAppDelegate::needsAX() {
    platform::assertMainThread();
    if (SPWelcomeWindowController* welcome = welcomeWindowController()) return welcome->doAX();
    tellUser("Stillpress needs your permission to click",
             "Open the privacy settings of your system, choose Accessibility and tick Stillpress in the "
             "list. Then switch Stillpress on again.");
}

void SPAppDelegate::needsTutorial() {
    platform::assertMainThread();
    if (SPWelcomeWindowController* welcome = welcomeWindowController()) welcome->doTutorial();
}

void SPAppDelegate::warnAX() {
    platform::assertMainThread();
    if (SPWelcomeWindowController* welcome = welcomeWindowController()) return welcome->doWarning();
    tellUser("Stillpress can no longer click",
             "The permission to use the accessibility features was taken away, so clicking is off. To "
             "click again, tick Stillpress under Accessibility in the privacy settings of your system "
             "and switch Stillpress on.");
}

void SPAppDelegate::doHousekeeping() {
    platform::assertMainThread();
    if (engineMade_) SPEngineLink::shared().saveClickCounts();
}

void SPAppDelegate::doFastHousekeeping() { VXUniversalAccessHelper::sharedInstance().refreshState(); }

void SPAppDelegate::showWelcomeWindow() {
    platform::assertMainThread();
    if (SPWelcomeWindowController* welcome = welcomeWindowController()) welcome->doLoading();
}

void SPAppDelegate::applicationDidFinishLaunching() {
    platform::assertMainThread();
    if (quitting_) return;
    CrashReporter& reporter = CrashReporter::shared();
    reporter.configure(SPBuildSettings::kCrashReportAppIdentifier, SPBuildSettings::kCompanyName, this);
    SPStartupJournal::record("crash reporter started");
    if (!reporter.start()) VXLogError("the crash reporter did not start");
    // A reporter that never hands control back must not leave the program unusable.
    VXDispatchAfterMain(
        [self = self_.weak()] {
            SPAppDelegate* delegate = self.get();
            if (!delegate || delegate->uiScheduled_) return;
            VXLogError("the crash reporter did not hand control back: the interface starts anyway");
            delegate->doUI();
        },
        kHandBackWatchdog);
}

void SPAppDelegate::crashReporterDidFinishStarting() {
    platform::assertMainThread();
    SPStartupJournal::record("crash reporter handed back");
    doUI();
}

void SPAppDelegate::doUI() {
    platform::assertMainThread();
    // Once, however often the reporter hands back.
    if (uiScheduled_ || quitting_) return;
    uiScheduled_ = true;
    VXDispatchAfterMain(
        [self = self_.weak()] {
            if (SPAppDelegate* delegate = self.get()) delegate->startEngineAndInterface();
        },
        kUIDelay);
}

void SPAppDelegate::startEngineAndInterface() {
    SPEngineLink::shared().start();
    SPStartupJournal::record("engine started");
    VXStatusItemController::sharedInstance().setReady(true);
    SPStartupJournal::record("status item ready");
    if (firstRun_)
        if (SPWelcomeWindowController* welcome = welcomeWindowController()) welcome->doWelcome();
    clicksPanel_ = std::make_unique<SPClicksPanelController>();
}

void SPAppDelegate::applicationWillTerminate() {
    platform::assertMainThread();
    // A copy that quits at once never made an engine, and must not make one now: that would
    // switch clicking off in the settings of the copy that runs on.
    if (engineMade_) {
        SPEngineLink& engine = SPEngineLink::shared();
        engine.endDragInProgress();
        engine.saveClickCounts();
    }
    UserDefaults::standard().synchronize();
    SPStartupJournal::record("terminated");
}

bool SPAppDelegate::applicationShouldHandleReopen(bool) {
    platform::assertMainThread();
    VXStatusItemController& item = VXStatusItemController::sharedInstance();
    item.setIconVisible(true);
    item.showAttachedMenu();
    return false;
}

void SPAppDelegate::loadPrefsWindow() {
    platform::assertMainThread();
    if (!prefs_) prefs_ = SPPrefsController::make();
}

SPPrefsController& SPAppDelegate::prefsController() {
    platform::assertMainThread();
    loadPrefsWindow();
    return *prefs_;
}

void SPAppDelegate::showPreferences() {
    platform::assertMainThread();
    loadPrefsWindow();
    closeAbout();
    if (Application* app = Application::shared()) app->activateIgnoringOtherApps();
    SPStartupJournal::record("preferences asked for");
    prefs_->showWindow();
}

void SPAppDelegate::showAbout() {
    platform::assertMainThread();
    SPStartupJournal::record("about box asked for");
    if (!about_) about_ = QJAboutController::make();
    if (about_) return about_->showWindow();
    const Value name = Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleName");
    const std::string version = QJAboutController::versionStatement();
    std::string about;
    for (const std::string& line : {version.empty() ? version : "Version " + version,
                                    QJAboutController::copyrightStatement(), QJAboutController::webLink()})
        if (!line.empty()) about += (about.empty() ? "" : "\n") + line;
    tellUser(name.asString() ? *name.asString() : std::string("Stillpress"), about);
}

void SPAppDelegate::closeAbout() {
    platform::assertMainThread();
    if (about_) about_->closeAboutWindow();
}

Object::Action SPAppDelegate::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    void (SPAppDelegate::*handler)() = selector == "showPreferences:" ? &SPAppDelegate::showPreferences
                                       : selector == "showAbout:"     ? &SPAppDelegate::showAbout
                                                                      : nullptr;
    if (!handler) return {};
    return [self = self_.weak(), handler](Object*) {
        if (SPAppDelegate* delegate = self.get()) (delegate->*handler)();
    };
}

bool SPAppDelegate::setOutlet(std::string_view name, std::shared_ptr<Object> object) {
    platform::assertMainThread();
    if (name != "menuController") return false;
    menuController_ = std::dynamic_pointer_cast<SPMainMenuController>(object);
    return menuController_ != nullptr;
}
