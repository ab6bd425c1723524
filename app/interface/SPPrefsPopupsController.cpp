#include "app/interface/SPPrefsPopupsController.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/interface/VXNubPosition.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPShortcutIdentifiers.h"
#include "app/engine/SPSymbolImages.h"
#include "app/interface/SPPrefsController.h"

#include "platform/events/KeyCombo.h"
#include "platform/events/ShortcutRecord.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/ui/Control.h"

#include <set>

namespace {
const std::string kFnShortcutKey = SPShortcutIdentifiers::prefsKeyForShortcutIdentifier("FnEquiv");
}

SPPrefsPopupsController::SPPrefsPopupsController() : platform::ViewController("PrefsPopups") {
    proxyWindow_ = std::make_shared<VXPopupWindow>();
    proxyWindow_->setAvoidEdgeOverlap(false);
    proxyWindow_->setFake(true);
    previewBackgroundView_ = std::make_shared<VXPopupWindowBackgroundView>();
    previewBorderView_ = std::make_shared<VXPopupWindowBorderView>();
    previewBackgroundView_->setOwnerWindow(proxyWindow_.get());
    previewBorderView_->setOwnerWindow(proxyWindow_.get());
    // The pop-up click menu moves the buttons' preset on the same change; redrawing from the main
    // queue lets it go first, so the preview never shows the preset before.
    previewObserver_ =
        SPObservePrefsKeys({SPPrefsKey::PopupsUnderneath, SPPrefsKey::PopupsSize}, [self = self_.weak()] {
            platform::dispatch::asyncMain([self] {
                if (SPPrefsPopupsController* pane = self.get()) pane->redrawPreview();
            });
        });
    hintObserver_ = VXBlockObserver([this] {
        willChangeValueForKey("shortcutString");
        didChangeValueForKey("shortcutString");
    });
    for (const std::string& keyPath : {SPPrefsKeyPath(SPExtraPrefsKey::IgnoreFnKey), SPPrefsKeyPath(kFnShortcutKey)})
        hintObserver_.observe(platform::UserDefaultsController::shared(), keyPath);
}

SPPrefsPopupsController::~SPPrefsPopupsController() = default;

std::optional<std::string> SPPrefsPopupsController::fnShortcut() const {
    std::optional<platform::ShortcutRecord> record =
        platform::ShortcutRecord::fromValue(platform::UserDefaults::standard().objectForKey(kFnShortcutKey));
    if (!record) return std::nullopt;
    // The combination the engine registers for the record.
    uint32_t modifiers = platform::KeyCombo::modifiersFromEventFlags(record->modifierFlags);
    if (SPShortcutIdentifiers::keyIsFKey(record->keyCode)) modifiers |= platform::kHotKeyModifierFunction;
    const platform::KeyCombo combo(record->keyCode, modifiers);
    if (!combo.isValidHotKeyCombo()) return std::nullopt;
    return combo.displayText();
}

std::string SPPrefsPopupsController::shortcutString() const {
    const std::optional<std::string> shortcut = fnShortcut();
    const bool ignore = platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPExtraPrefsKey::IgnoreFnKey));
    if (shortcut)
        return ignore ? "To show the pop-up, press " + *shortcut : "To show the pop-up, press " + *shortcut + " or fn";
    return ignore ? "To show the pop-up, set a keyboard shortcut" : "To show the pop-up, press fn";
}

void SPPrefsPopupsController::redrawPreview() {
    if (!previewBox_ || !previewBackgroundView_ || !proxyWindow_) return;
    previewBackgroundView_->removeFromSuperview();
    const bool underneath = platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::PopupsUnderneath));
    proxyWindow_->setNubPosition(underneath ? VXNubPositionTop : VXNubPositionBottom);
    proxyWindow_->setNubSize(VXPopupWindowButton::nubSize());

    VXPopupWindow::Buttons buttons;
    std::set<std::string> taken;
    const platform::Dictionary displayNames = VXConfig::dictionaryWithConfigName("DisplayNames");
    for (const std::string& name : VXConfig::stringArrayWithConfigName("DefaultPopupsClicks")) {
        // A name listed twice shows once: one button cannot stand in the row twice.
        if (!taken.insert(name).second) continue;
        std::shared_ptr<SPPopupWindowButtonProxy>& button = proxyButtonCache_[name];
        if (!button) {
            button = std::make_shared<SPPopupWindowButtonProxy>();
            auto title = displayNames.find(name);
            button->setTitle(title != displayNames.end() && title->second.isString() ? *title->second.asString()
                                                                                     : name);
            button->setImage(SPSymbolImages::shared().symbolForName(name));
        }
        buttons.push_back(button);
    }
    proxyWindow_->preparePopupWithButtons(buttons, platform::Point{0, 0});

    const platform::Size size = proxyWindow_->nubWindowFrame().size;
    previewBackgroundView_->setFrame(platform::Rect(platform::Point{}, size));
    previewBorderView_->setFrame(platform::Rect(platform::Point{}, size));
    while (!previewBackgroundView_->subviews().empty())
        previewBackgroundView_->subviews().back()->removeFromSuperview();
    if (platform::View* content = proxyWindow_->contentView()) {
        const auto subviews = content->subviews();
        for (const auto& view : subviews) {
            auto button = std::dynamic_pointer_cast<VXPopupWindowButton>(view);
            if (!button) continue;
            const platform::Point origin = button->frame().origin;
            button->updateSize();
            previewBackgroundView_->addSubview(button);
            button->setFrameOrigin(origin);
        }
    }
    previewBackgroundView_->addSubview(previewBorderView_);
    previewBackgroundView_->setAlphaValue(0.9);
    const platform::Point offset = VXCentringOffset(size, previewBox_->frame().size);
    previewBackgroundView_->setFrameOrigin(offset);
    previewBox_->addSubview(previewBackgroundView_);
}

platform::Value SPPrefsPopupsController::property(std::string_view key) const {
    if (key == "shortcutString") return shortcutString();
    return platform::ViewController::property(key);
}

bool SPPrefsPopupsController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    if (name == "previewBox") {
        previewBox_ = std::dynamic_pointer_cast<platform::View>(object);
        return previewBox_ != nullptr;
    }
    return platform::ViewController::setOutlet(name, std::move(object));
}

void SPPrefsPopupsController::awakeFromInterface() {
    if (previewBox_) previewBox_->addSubview(previewBackgroundView_);
    redrawPreview();
}

platform::Object::Action SPPrefsPopupsController::actionNamed(std::string_view selector) {
    if (selector == "getHelp:")
        return [this](platform::Object* sender) {
            auto* control = dynamic_cast<platform::Control*>(sender);
            if (prefsController_) prefsController_->getHelp(control ? control->tag() : 4);
        };
    return platform::ViewController::actionNamed(selector);
}
