#include "app/interface/SPMainMenuController.h"

#include "VXKit/foundation/VXLog.h"
#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPEngineLink.h"
#include "app/interface/SPLinks.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Application.h"

SPMainMenuController::SPMainMenuController() { observePrefsKey(SPPrefsKeyName(SPPrefsKey::AutoClickOn)); }

SPMainMenuController::~SPMainMenuController() {
    stopObservingPrefsKeys();
    if (statusMenu_ && statusMenu_->delegate() == this) statusMenu_->setDelegate(nullptr);
}

bool SPMainMenuController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    platform::assertMainThread();
    if (name == "statusMenu") {
        statusMenu_ = std::dynamic_pointer_cast<platform::Menu>(object);
        return statusMenu_ != nullptr;
    }
    if (name == "onOffItem") {
        onOffItem_ = std::dynamic_pointer_cast<platform::MenuItem>(object);
        return onOffItem_ != nullptr;
    }
    return false;
}

platform::Object::Action SPMainMenuController::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    using Handler = void (SPMainMenuController::*)();
    static constexpr std::pair<std::string_view, Handler> kActions[] = {
        {"onlineHelp:", &SPMainMenuController::onlineHelp},
        {"onlineTutorial:", &SPMainMenuController::onlineTutorial},
        {"showHelp:", &SPMainMenuController::showHelp},
        {"onOffMenuItemAction:", &SPMainMenuController::onOffMenuItemAction},
        {"sendFeedback:", &SPMainMenuController::sendFeedback},
    };
    for (const auto& [name, handler] : kActions) {
        if (name != selector) continue;
        // The interface file's objects live as long as the application keeps them; the item's
        // action must not keep its controller alive beyond that.
        return [self = std::weak_ptr<Object>(weak_from_this()), handler = handler](Object*) {
            if (auto object = self.lock()) (static_cast<SPMainMenuController*>(object.get())->*handler)();
        };
    }
    return {};
}

void SPMainMenuController::awakeFromInterface() {
    platform::assertMainThread();
    const platform::Application* app = platform::Application::shared();
    auto* delegate = app ? dynamic_cast<SPAppDelegate*>(app->delegate()) : nullptr;
    if (SPWelcomeWindowController* guide = delegate ? delegate->existingWelcomeWindowController() : nullptr)
        guideObservation_ = guide->observe("isTryingToTurnOnAx", [this](const platform::Change&) { updateItems(); });
    updateItems();
    if (!statusMenu_) return;
    VXStatusItemController::sharedInstance().attachMenu(statusMenu_);
    // In the status item's place: the menu's closing also refreshes the title here.
    statusMenu_->setDelegate(this);
}

void SPMainMenuController::updateItems() {
    platform::assertMainThread();
    if (!onOffItem_) return;
    onOffItem_->setTitle(platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::AutoClickOn))
                             ? kTurnOffTitle
                             : kTurnOnTitle);
}

void SPMainMenuController::observeValueForKeyPath(const platform::Change&) { updateItems(); }

void SPMainMenuController::menuWillOpen(platform::Menu& menu) {
    platform::assertMainThread();
    VXStatusItemController::sharedInstance().menuWillOpen(menu);
}

void SPMainMenuController::menuDidClose(platform::Menu& menu) {
    platform::assertMainThread();
    VXStatusItemController::sharedInstance().menuDidClose(menu);
    updateItems();
}

void SPMainMenuController::onlineHelp() { SPLinks::openHelpLink(); }

void SPMainMenuController::onlineTutorial() { SPLinks::openTutorialLink(); }

void SPMainMenuController::showHelp() {
    platform::assertMainThread();
    const std::optional<std::filesystem::path> guide =
        platform::Bundle::mainBundle().pathForResource("userguide", "html");
    if (guide && platform::Workspace::shared().openURL(platform::URL::fileURL(*guide).string())) return;
    VXLogInfo("the user guide is not among the resources: the online help opens instead");
    SPLinks::openHelpLink();
}

void SPMainMenuController::onOffMenuItemAction() {
    platform::assertMainThread();
    SPEngineLink& engine = SPEngineLink::shared();
    engine.setStillpressOn(!engine.stillpressOn());
}

void SPMainMenuController::sendFeedback() { SPLinks::sendFeedback(); }
