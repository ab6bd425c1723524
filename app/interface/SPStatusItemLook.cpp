#include "app/interface/SPStatusItemLook.h"

#include "VXKit/interface/VXStatusItemController.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPEngineLink.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

SPStatusItemLook::SPStatusItemLook() {
    clicked_ = platform::NotificationCenter::defaultCenter().addObserver(
        VXStatusItemController::kClickedNotification, nullptr,
        [this](const platform::Notification&) { mouseExitedStatusItem(); });
}

std::optional<platform::Image> SPStatusItemLook::statusItemImage() { return platform::Image::named("SPIconStatus"); }

void SPStatusItemLook::mouseEnteredStatusItem() {
    SPEngineLink& engine = SPEngineLink::shared();
    if (platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::StatusItemHover)) &&
        !engine.mouseInActivationArea())
        engine.setMouseInActivationArea(true);
}

void SPStatusItemLook::mouseExitedStatusItem() {
    SPEngineLink& engine = SPEngineLink::shared();
    if (engine.mouseInActivationArea()) engine.setMouseInActivationArea(false);
}
