#include "app/interface/SPWelcomeWindowController.h"

#include "VXKit/foundation/VXAppMonitor.h"
#include "VXKit/foundation/VXLog.h"
#include "VXKit/foundation/VXLoginItemsController.h"
#include "VXKit/foundation/VXSystemInfo.h"
#include "VXKit/foundation/VXUniversalAccessHelper.h"
#include "VXKit/interface/VXSpinningProgressIndicator.h"
#include "VXKit/interface/VXStatusBubbleWindow.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPEngineLink.h"
#include "app/interface/SPLinks.h"
#include "app/interface/SPStartupJournal.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/View.h"

using platform::View;

namespace {

// The pages by outlet, with the names the journal gives them.
struct PageName {
    const char* outlet;
    const char* name;
};
constexpr PageName kPages[] = {
    {"waitView", "loading"},
    {"welcomeView", "welcome"},
    {"axAutoView", "accessibility, automatic"},
    {"axWarningView", "warning"},
    {"axView", "accessibility"},
    {"axView2", "accessibility, second page"},
    {"axViewMav", "accessibility"},
    {"axView2Mav", "accessibility, second page"},
    {"axViewDone", "access granted"},
    {"tutorialView", "tutorial"},
    {"upgradeWelcomeView", "upgrade welcome"},
};

void journal(const std::string& text) { SPStartupJournal::record("welcome: " + text); }

void activateApplication() {
    if (platform::Application* app = platform::Application::shared()) app->activateIgnoringOtherApps();
}

}  // namespace

std::shared_ptr<SPWelcomeWindowController> SPWelcomeWindowController::make() {
    platform::assertMainThread();
    auto controller = std::make_shared<SPWelcomeWindowController>();
    // A controller that failed goes with its window: nothing keeps pointing at it.
    if (!controller->load()) return nullptr;
    return controller;
}

SPWelcomeWindowController::SPWelcomeWindowController() : window_(std::make_unique<VXStatusBubbleWindow>()) {
    window_->setDelegate(this);
}

SPWelcomeWindowController::~SPWelcomeWindowController() {
    if (window_) window_->setDelegate(nullptr);
}

bool SPWelcomeWindowController::load() {
    platform::Result<platform::InterfaceLoader::Objects> loaded =
        platform::InterfaceLoader::loadNamed(kInterfaceName, *this);
    if (!loaded) {
        VXLogError("the guide cannot show: " + loaded.error().message);
        return false;
    }
    topLevelObjects_ = std::move(*loaded);
    if (startupSetting_) startupSetting_->setState(0);
    VXAppMonitor::sharedInstance();
    accessObservation_ =
        VXUniversalAccessHelper::sharedInstance().observe("axEnabled", [this](const platform::Change& change) {
            if (!change.isPrior) accessibilityChanged();
        });
    return true;
}

bool SPWelcomeWindowController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    platform::assertMainThread();
    if (name == "startupSetting") {
        startupSetting_ = std::dynamic_pointer_cast<platform::Button>(object);
        return startupSetting_ != nullptr;
    }
    if (name == "progress" || name == "progress2") {
        auto spinner = std::dynamic_pointer_cast<VXSpinningProgressIndicator>(object);
        (name == "progress" ? progress_ : progress2_) = spinner;
        return spinner != nullptr;
    }
    for (const PageName& page : kPages) {
        if (name != page.outlet) continue;
        auto view = std::dynamic_pointer_cast<View>(object);
        if (!view) return false;
        pages_[page.outlet] = std::move(view);
        return true;
    }
    return false;
}

platform::Object::Action SPWelcomeWindowController::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    if (selector != "handleButton:") return {};
    return [self = std::weak_ptr<Object>(weak_from_this())](Object* sender) {
        auto controller = std::static_pointer_cast<SPWelcomeWindowController>(self.lock());
        auto* button = dynamic_cast<platform::Control*>(sender);
        if (!controller || !button) return;
        auto* titled = dynamic_cast<platform::Button*>(sender);
        journal("pressed \"" + (titled ? titled->title() : std::string()) + "\" (button " +
                std::to_string(button->tag()) + ")");
        controller->handleButton(button->tag());
    };
}

const std::shared_ptr<View>& SPWelcomeWindowController::page(const char* outlet) const {
    static const std::shared_ptr<View> none;
    const auto it = pages_.find(outlet);
    return it == pages_.end() ? none : it->second;
}

std::string SPWelcomeWindowController::nameOf(const View* shown) const {
    if (!shown) return "";
    for (const PageName& each : kPages)
        if (page(each.outlet).get() == shown) return each.name;
    return "";
}

std::string SPWelcomeWindowController::pageShown() const {
    platform::assertMainThread();
    return window_->isVisible() ? nameOf(window_->childContentView()) : "";
}

void SPWelcomeWindowController::show(const std::shared_ptr<View>& shown) {
    if (shown != page("welcomeView")) releaseEngine();
    window_->setView(shown);
    if (shown) journal(nameOf(shown.get()));
}

void SPWelcomeWindowController::bringForward() {
    activateApplication();
    window_->makeKeyAndOrderFront();
}

void SPWelcomeWindowController::releaseEngine() {
    if (!holdingEngine_) return;
    holdingEngine_ = false;
    SPEngineLink::shared().setOverride(false);
}

void SPWelcomeWindowController::doLoading() {
    platform::assertMainThread();
    if (progress_) progress_->startAnimation();
    show(page("waitView"));
    bringForward();
}

void SPWelcomeWindowController::doWelcome() {
    platform::assertMainThread();
    if (progress_) progress_->stopAnimation();
    show(page("welcomeView"));
    holdingEngine_ = true;
    SPEngineLink::shared().setOverride(true);
    bringForward();
    bringAttentionToWindow();
}

void SPWelcomeWindowController::doWarning() {
    platform::assertMainThread();
    show(page("axWarningView"));
    bringForward();
}

void SPWelcomeWindowController::doAX() {
    platform::assertMainThread();
    setIsTryingToTurnOnAx(true);
    doAXManual();
    bringForward();
}

void SPWelcomeWindowController::doTutorial() {
    platform::assertMainThread();
    platform::UserDefaults::standard().setBool(SPPrefsKeyName(SPPrefsKey::SP2HasRunTutorial), true);
    show(page("tutorialView"));
    bringForward();
}

void SPWelcomeWindowController::doUpgradeWelcome() {
    platform::assertMainThread();
    platform::UserDefaults::standard().setBool(SPPrefsKeyName(SPPrefsKey::SP2HasRunTutorial), true);
    show(page("upgradeWelcomeView"));
    bringForward();
}

void SPWelcomeWindowController::doAXManual() { show(page(VXSystemIsAtMost10_8() ? "axView" : "axViewMav")); }

void SPWelcomeWindowController::doAX2() { show(page("axView2")); }

void SPWelcomeWindowController::doAX2mav() { show(page("axView2Mav")); }

void SPWelcomeWindowController::doAXDone() {
    platform::assertMainThread();
    show(page("axViewDone"));
    bringForward();
}

void SPWelcomeWindowController::donePopup() {
    platform::assertMainThread();
    const bool wasShown = window_->isVisible();
    window_->close();
    show(nullptr);
    if (wasShown) journal("closed");
}

void SPWelcomeWindowController::windowWillClose(platform::Window&) { releaseEngine(); }

void SPWelcomeWindowController::bringAttentionToWindow() {
    platform::assertMainThread();
    if (!window_->isVisible() && window_->childContentView()) bringForward();
    window_->bringAttentionToWindow();
    journal("attention");
}

void SPWelcomeWindowController::handleButton(int64_t tag) {
    platform::assertMainThread();
    SPEngineLink& engine = SPEngineLink::shared();
    switch (tag) {
        case 1:
            if (startupSetting_ && startupSetting_->state() != 0)
                VXLoginItemsController::sharedInstance().setStartAtLogin(true);
            releaseEngine();
            if (!VXUniversalAccessHelper::sharedInstance().isAxEnabled()) return doAX();
            doTutorial();
            engine.setStillpressOn(true);
            return;
        case 2: SPLinks::openTutorialLink(); return donePopup();
        case 3: return donePopup();
        case 4: VXUniversalAccessHelper::enableUniversalAccess(); return doAX2mav();
        case 5: return doAX();
        case 6:
            donePopup();
            engine.setStillpressOn(true);
            return;
        case 7: return doAXManual();
        case 8: VXUniversalAccessHelper::enableUniversalAccess(); return;
        case 9: return doWarning();
        default: return;
    }
}

void SPWelcomeWindowController::accessibilityChanged() {
    if (!VXUniversalAccessHelper::sharedInstance().isAxEnabled()) return;
    if (window_->isVisible() && window_->childContentView() == page("axWarningView").get()) donePopup();
    if (!isTryingToTurnOnAx_) return;
    setIsTryingToTurnOnAx(false);
    doAXDone();
}
