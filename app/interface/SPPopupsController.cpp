#include "app/interface/SPPopupsController.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPEngineObserver.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPModifierFlags.h"
#include "app/engine/SPSymbolImages.h"
#include "app/engine/SPTriggerable.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/MainThread.h"

#include <algorithm>
#include <utility>

using platform::EventType;
using platform::Point;

namespace {

// The configuration lists of the rows, by button set.
constexpr const char* kRowLists[] = {"DefaultPopupsClicks", "AlternativePopupsClicks", "ShiftPopupsClicks",
                                     "ControlPopupsClicks", "OptionPopupsClicks",      "CommandPopupsClicks"};

// One bit per mouse button number; numbers beyond the 32 a mouse can report share the last.
uint32_t buttonBit(const platform::Event& event) {
    const int64_t number = event.integerValueField(platform::kMouseEventButtonNumber);
    return uint32_t{1} << std::clamp<int64_t>(number, 0, 31);
}

}  // namespace

SPPopupsController::SPPopupsController(SPEngine& engine) : engine_(engine) {
    buttonSetObservation_ = observe("buttonSet", [this](const platform::Change& change) {
        if (!change.isPrior && isAlive()) replaceButtons(buttonsForIdentifier(buttonSet_));
    });
    const auto displayNames = VXConfig::stringDictionaryWithConfigName("DisplayNames");
    for (const std::string& name : VXConfig::stringArrayWithConfigName("AvailablePopupsClicks")) {
        if (availableButtons_.contains(name)) continue;
        const auto title = displayNames.find(name);
        availableButtons_.emplace(name, makeButton(name, title != displayNames.end() ? title->second : name));
    }
    for (int set = kDefaultSet; set < kNoButtonSet; ++set)
        clickButtons_[set] = VXConfig::stringArrayWithConfigName(kRowLists[set]);
    abortObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kLocalPopupDidCancelNotification, this, [this](const platform::Notification& notification) {
            const platform::Value* reason = notification.userInfo.find("reason");
            abortReason_ = reason && reason->asString() ? *reason->asString() : std::string();
        });
}

SPPopupsController::~SPPopupsController() {
    // The override is process-wide: it must not outlive the pop-up that turned it on.
    if (isAlive()) cancelPopup(true);
}

std::shared_ptr<VXPopupWindowButton> SPPopupsController::makeButton(const std::string& name, const std::string& title) {
    SPTriggerable* item = engine_.entryNamed(name);
    return newButtonWithTitle(title, SPSymbolImages::shared().symbolForName(name), [this, item, name] {
        if (SPEngineObserver* observer = SPEngineObserver::shared()) observer->popupDidChoose(name);
        if (item) item->performTriggeredActionFromPopupWithLocation(VXPoint(currentLocation()).flip().point());
    });
}

int SPPopupsController::buttonSetForFlags(uint64_t flags) {
    platform::assertMainThread();
    if (flags & SPModifierFlags::Control) return kControlSet;
    if (flags & SPModifierFlags::Option) return kOptionSet;
    if (flags & SPModifierFlags::Shift) return kShiftSet;
    if (flags & SPModifierFlags::Command) return kCommandSet;
    return kNoButtonSet;
}

VXPopupController::Buttons SPPopupsController::buttonsForIdentifier(int set) const {
    platform::assertMainThread();
    Buttons buttons;
    if (set < kDefaultSet || set >= kNoButtonSet) return buttons;
    for (const std::string& name : clickButtons_[set]) {
        const auto found = availableButtons_.find(name);
        if (found == availableButtons_.end()) continue;
        // A name listed twice (the user's list repeating the bundle's) is one button: the same
        // button twice in a row would break the layout and the keyboard ring.
        if (std::find(buttons.begin(), buttons.end(), found->second) == buttons.end()) buttons.push_back(found->second);
    }
    return buttons;
}

void SPPopupsController::doPopupForEvent(const SPClickEvent& event) {
    platform::assertMainThread();
    SPClick* popupClick = engine_.namedClicks().popupClick;
    if (cancelled() || !popupClick || event.actualClick() != popupClick) return;
    int set = buttonSetForFlags(event.uiState().modifiersDown());
    // A modifier chosen beforehand (in the panel, by a shortcut, latched by two taps) chooses the
    // row as well, however the pop-up was asked for: fn's tap selects "Popup", which lets go of
    // the latch, while fn held through a rest does not. A modifier locked with the click keeps
    // the row as it is.
    if (set == kNoButtonSet && !engine_.lockCurrentClick())
        set = buttonSetForFlags(engine_.modifierController().flags());
    if (set != kNoButtonSet) setButtonSet(set);
    const Buttons buttons = buttonsForIdentifier(buttonSet_);
    if (buttons.empty()) return;
    engine_.popupWillAppear();
    const VXPoint flipped = event.uiState().mouseFlippedLocation();
    doPopupWithButtons(buttons, flipped.flip().point());
    if (!isAlive()) return;
    if (SPEngineObserver* observer = SPEngineObserver::shared()) {
        std::vector<std::string> names;
        for (const auto& button : buttons)
            for (const auto& [name, available] : availableButtons_)
                if (available == button) names.push_back(name);
        observer->popupDidAppear(names, flipped.point());
    }
}

void SPPopupsController::startBoxDetect() {
    platform::assertMainThread();
    if (!VXPointerOverrideIsActive()) swallowedPresses_ = 0;
    VXPointerOverrideSetActive(true);
    VXPopupController::startBoxDetect();
}

void SPPopupsController::stopBoxDetect() {
    platform::assertMainThread();
    VXPopupController::stopBoxDetect();
    VXPointerOverrideSetActive(false);
}

void SPPopupsController::cancelPopup(bool quick) {
    platform::assertMainThread();
    const bool wasAlive = isAlive();
    VXPopupController::cancelPopup(quick);
    setButtonSet(kDefaultSet);
    const std::string reason = std::exchange(abortReason_, {});
    // A button that fired has told its choice already.
    if (!wasAlive || reason == "actionSelected") return;
    if (SPEngineObserver* observer = SPEngineObserver::shared()) observer->popupDidGo(reason);
}

SPClickType SPPopupsController::actualType(const SPClickEvent* event) {
    const SPClick* actual = event ? event->actualClick() : nullptr;
    return actual ? actual->type() : SPClickType::NoAction;
}

void SPPopupsController::engineWillClickWithEvent(SPClickEvent* event) {
    platform::assertMainThread();
    if (actualType(event) == SPClickType::PopupButtonClick || isMouseActiveInPopup()) return;
    prepareNew();
}

void SPPopupsController::engineDidClickWithEvent(SPClickEvent* event) {
    platform::assertMainThread();
    if (!event || actualType(event) != SPClickType::NoAction || isMouseActiveInPopup()) return;
    doPopupForEvent(*event);
}

void SPPopupsController::clickCompletedWithEvent(SPClickEvent& event) {
    platform::assertMainThread();
    if (actualType(&event) == SPClickType::PopupButtonClick) return;
    doPopupForEvent(event);
}

bool SPPopupsController::mouseEventDuringOverride(platform::Event& event, EventType type, const VXPoint& location) {
    platform::assertMainThread();
    const Point onScreen = VXPoint(location.x(), VXFlipY(location.y())).point();
    VXPointerOverrideSetLocation(location.x(), location.y(), onScreen.x, onScreen.y);
    VXPopupWindow& window = popupWindow();
    const bool in = window.frame().contains(onScreen);
    if (in != window.mouseInWindow()) window.setMouseInWindow(in);

    // Every pointer event passes here while the pop-up is up: the row is walked in place (only a
    // new show changes it), and the button hit is held, since firing it takes the pop-up away.
    // Leaving comes before entering, so that the button entered keeps its highlight.
    std::shared_ptr<VXPopupWindowButton> hit;
    for (const auto& button : window.currentButtons()) {
        if (!hit && button->pointInSelf(onScreen)) hit = button;
        else if (button->mouseInsideButton()) button->mouseExited(event);
    }
    if (hit) hit->mouseMoved(event);

    bool swallow = true;
    const uint32_t bit = platform::isMouseDownType(type) || platform::isMouseUpType(type) ? buttonBit(event) : 0;
    if (platform::isMouseDownType(type)) {
        swallow = hit != nullptr;
        swallowedPresses_ = swallow ? swallowedPresses_ | bit : swallowedPresses_ & ~bit;
    } else if (platform::isMouseUpType(type)) {
        // The receiver of a press gets its release: only a press taken here fires a button.
        swallow = (swallowedPresses_ & bit) != 0;
        swallowedPresses_ &= ~bit;
        if (swallow && hit && hit->isEnabled()) hit->sendAction();
    }
    checkBoxWithPoint(onScreen);
    return swallow;
}
