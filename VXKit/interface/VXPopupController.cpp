#include "VXKit/interface/VXPopupController.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXPoint.h"
#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/foundation/VXSystemInfo.h"
#include "VXKit/foundation/VXTimer.h"
#include "VXKit/interface/VXWindowAdditions.h"

#include "platform/events/EventMonitor.h"
#include "platform/events/Input.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::Point;
using platform::Rect;

namespace {

// The keys of keyboard navigation, by virtual key code.
bool isNextKey(int64_t code) { return code == 124 || code == 125 || code == 37 || code == 38; }
bool isPreviousKey(int64_t code) { return code == 123 || code == 126 || code == 4 || code == 40; }
bool isFireKey(int64_t code) { return code == 36 || code == 49; }
// Buttons so tagged act instead of moving the highlight past them.
constexpr int64_t kActsOnNextTag = 101;
constexpr int64_t kActsOnPreviousTag = 99;

// The pointer itself, never the pointer override's location.
Point realPointer() { return VXFlipPoint(platform::pointerLocation()); }

platform::Value rectValue(const Rect& r) { return platform::Value::array({r.minX(), r.minY(), r.width(), r.height()}); }

}  // namespace

VXPopupController::VXPopupController(std::unique_ptr<VXPopupWindow> window) : popupWindow_(std::move(window)) {
    noteObjectString_ = VXCurrentApplicationBundleIdentifier().value_or("");
    popupWillAppear_ = platform::DistributedNotificationCenter::addObserver(
        {.name = kPopupWillAppearNotification},
        [this](const platform::Notification& notification) { handleNotification(notification); });
    popupWindow_->setPopupWindowDelegate(this);
    popupWindow_->setDelegate(this);
    observations_.push_back(popupWindow_->observe("mouseInWindow", [this](const platform::Change& change) {
        if (!change.isPrior && popupWindow_->mouseInWindow() && active_) popupWindow_->makeFullAlpha();
    }));
    for (const char* key : {"popupUnder", "popupSize", "nubless"})
        observations_.push_back(observe(key, [this](const platform::Change& change) {
            if (!change.isPrior) updatePopupStyle();
        }));
    updatePopupStyle();
    tipWindow_ = std::make_unique<VXTipWindow>();
}

VXPopupController::~VXPopupController() {
    buttonObservations_.clear();
    for (const auto& button : std::exchange(currentButtons_, {})) letGo(*button);
}

void VXPopupController::handleNotification(const platform::Notification& notification) {
    platform::assertMainThread();
    // Only a pop-up that is up gives way; a ready controller must stay ready for its next show.
    if (notification.object != noteObjectString_ && isAlive()) cancelPopup(true);
}

void VXPopupController::cancelBox() {
    platform::assertMainThread();
    notifyAbortWithReason("mouseAway");
    stopBoxDetect();
    cancelPopup();
}

void VXPopupController::checkBoxWithPoint(Point point) {
    platform::assertMainThread();
    if (!enableBoxDetect_) return;
    if (box_.contains(point)) {
        mouseStartsOutside_ = false;
        cancelTimer_.reset();
    } else if (mouseBox_.contains(point)) {
        cancelTimer_.reset();
    } else if (!cancelTimer_) {
        cancelTimer_ = VXTimer::scheduledTimerWithTimeInterval(
            mouseStartsOutside_ ? longCancelTimeInterval_ : cancelTimeInterval_, [this] { cancelBox(); }, false);
    }
}

void VXPopupController::updateBox() {
    box_ = popupWindow_->frame().insetBy(-boxDistance_, -boxDistance_);
    const double nubSide = boxNubsideDistance_ + (nubless_ ? VXPopupWindowButton::nubSize() : 0);
    box_.size.height += nubSide;
    if (popupWindow_->nubPosition() == VXNubPositionBottom) box_.origin.y -= nubSide;
}

void VXPopupController::startBoxDetect() {
    platform::assertMainThread();
    updateBox();
    mouseStartsOutside_ = !box_.contains(realPointer());
    if (mouseStartsOutside_) {
        mouseBox_ = Rect();
    } else {
        const Point p = VXCurrentUnflippedPointerLocation();
        mouseBox_ = Rect(p.x - boxDistance_, p.y - boxDistance_, 2 * boxDistance_, 2 * boxDistance_);
    }
    enableBoxDetect_ = true;
}

void VXPopupController::stopBoxDetect() {
    platform::assertMainThread();
    enableBoxDetect_ = false;
    cancelTimer_.reset();
}

void VXPopupController::updatePopupStyle() {
    platform::assertMainThread();
    VXPopupWindowButton::updateAppearance(popupSize_);
    const double n = nubless_ ? 0 : VXPopupWindowButton::nubSize();
    if (n != popupWindow_->nubSize()) popupWindow_->setNubSize(n);
    popupWindow_->setPreferredNubPosition(popupUnder_ ? VXNubPositionTop : VXNubPositionBottom);
}

void VXPopupController::cancelPopup(bool quick) {
    platform::assertMainThread();
    cancelTip();
    if (cancelled_) return;
    stopBoxDetect();
    // Taken out first: letting go tells observers, who may show or cancel again.
    const Buttons shown = std::exchange(currentButtons_, {});
    for (const auto& button : shown) letGo(*button);
    buttonObservations_.clear();
    activeButton_ = nullptr;
    mouseButton_ = nullptr;
    popupWindow_->fadeOutQuickly(quick);
    monitor_.invalidate();
    scrollDistance_ = 0;
    cancelled_ = true;
    active_ = false;
}

std::shared_ptr<VXPopupWindowButton> VXPopupController::newButtonWithTitle(std::string title,
                                                                           std::optional<platform::Image> image,
                                                                           bool cancels, VXBlock block) {
    platform::assertMainThread();
    auto button = std::make_shared<VXPopupWindowButton>();
    std::weak_ptr<VXPopupWindowButton> weakButton = button;
    // The button keeps the block, and the caller the button, which may outlive this controller.
    button->setTargetBlock([this, self = self_.weak(), weakButton, cancels, block = std::move(block)] {
        if (!self.get()) return;
        cancelTip();
        if (auto shown = weakButton.lock()) {
            Rect frame = shown->frame();
            if (const platform::Window* w = shown->window())
                frame.origin = {frame.minX() + w->frame().minX(), frame.minY() + w->frame().minY()};
            lastClickedButtonFrame_ = frame;
            shown->flash();
        }
        if (cancels || popupWindow_->keyboardMode()) {
            notifyAbortWithReason("actionSelected");
            cancelPopup(popupWindow_->keyboardMode());
        }
        if (block) block();
    });
    button->setTitle(std::move(title));
    button->setImage(std::move(image));
    return button;
}

void VXPopupController::doPopupWithButtons(const Buttons& buttons, Point location, bool keyboardMode,
                                           VXPopupWindowButton* activeButton) {
    platform::assertMainThread();
    // A row of nothing is no pop-up.
    if (cancelled_ || buttons.empty()) return;
    currentLocation_ = location;
    hookUpButtons(buttons);
    if (keyboardMode) {
        const auto firstEnabled =
            std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b->isEnabled(); });
        activeButton_ = activeButton ? activeButton : firstEnabled != buttons.end() ? firstEnabled->get() : nullptr;
    }
    popupWindow_->preparePopupWithButtons(currentButtons_, currentLocation_);
    if (nubless_) {
        const double sign = popupWindow_->nubPosition() == VXNubPositionBottom ? 1 : -1;
        popupWindow_->setNubLocation({location.x, location.y + VXPopupWindowButton::nubSize() * sign});
    }
    startBoxDetect();
    monitor_ = platform::EventMonitor::addGlobalMonitor(
        kWatchedEvents, [this](const platform::Event& event) { handleMonitoredEvent(event); });
    platform::DistributedNotificationCenter::postNotification(
        {.name = kPopupWillAppearNotification, .object = noteObjectString_});
    platform::NotificationCenter::defaultCenter().post(kLocalPopupWillAppearNotification, this);
    active_ = true;
    popupWindow_->showPopupInKeyboardMode(keyboardMode);
    if (popupWindow_->frame().insetBy(1, 1).contains(realPointer())) {
        platform::Application* application = platform::Application::shared();
        const platform::Event* current = application ? application->currentEvent() : nullptr;
        const platform::EventRef none = current ? nullptr : platform::Event::make(nullptr);
        const platform::Event& event = current ? *current : *none;
        popupWindow_->mouseEntered(event);
        const Buttons shown = currentButtons_;
        for (const auto& button : shown)
            if (VXMouseIsInView(button.get())) button->mouseEntered(event);
        popupWindow_->makeFullAlpha();
    }
}

void VXPopupController::doPopupWithButtons(const Buttons& buttons) {
    platform::assertMainThread();
    doPopupWithButtons(buttons, VXPoint::currentUnflippedMouseLocation().point());
}

void VXPopupController::replaceButtons(const Buttons& buttons) {
    platform::assertMainThread();
    if (!isAlive()) return;
    if (buttons.empty()) {
        cancelPopup();
        return;
    }
    hookUpButtons(buttons);
    popupWindow_->changeButtons(currentButtons_, currentLocation_);
    // A row of another size moves the window, and the box with it.
    updateBox();
}

void VXPopupController::hookUpButtons(const Buttons& buttons) {
    for (const auto& old : std::exchange(currentButtons_, buttons))
        if (std::find(buttons.begin(), buttons.end(), old) == buttons.end()) letGo(*old);
    buttonObservations_.clear();
    VXPopupWindowButton* previous = nullptr;
    for (const auto& button : buttons) {
        button->setPopupButtonDelegate(this);
        button->setPrevButton(previous);
        if (previous) previous->setNextButton(button.get());
        VXPopupWindowButton* observed = button.get();
        buttonObservations_.push_back(button->observe("mouseInsideButton", [this, observed](const platform::Change& c) {
            if (!c.isPrior) mouseInsideButtonChanged(observed);
        }));
        previous = button.get();
    }
    buttons.front()->setPrevButton(buttons.back().get());
    buttons.back()->setNextButton(buttons.front().get());
    buttons.front()->setLeftmost(true);
    buttons.back()->setRightmost(true);
}

void VXPopupController::letGo(VXPopupWindowButton& button) {
    button.setMouseInsideButton(false);
    if (&button == mouseButton_) mouseButton_ = nullptr;
    if (&button == activeButton_) activeButton_ = nullptr;
    if (button.popupButtonDelegate() == this) button.setPopupButtonDelegate(nullptr);
}

void VXPopupController::prepareNew() {
    platform::assertMainThread();
    cancelPopup();
    cancelled_ = false;
}

void VXPopupController::handleMonitoredEvent(const platform::Event& event) {
    const char* reason = nullptr;
    switch (event.type()) {
        case platform::kEventMouseMoved:
        case platform::kEventLeftMouseDragged:
        case platform::kEventRightMouseDragged:
        case platform::kEventOtherMouseDragged: checkBoxWithPoint(realPointer()); return;
        case platform::kEventLeftMouseDown:
        case platform::kEventRightMouseDown:
        case platform::kEventOtherMouseDown:
            if (isMouseActiveInPopup()) return;
            reason = "mouseClick";
            break;
        case platform::kEventScrollWheel:
            scrollDistance_ += std::fabs(event.doubleValueField(platform::kScrollWheelEventDeltaAxis2)) +
                               std::fabs(event.doubleValueField(platform::kScrollWheelEventDeltaAxis1));
            if (scrollDistance_ < kScrollCancelDistance) return;
            reason = "scrollWheel";
            break;
        case platform::kEventKeyDown:
            if (popupWindow_->keyboardMode()) return;
            reason = "keyPress";
            break;
        default: reason = "other"; break;
    }
    notifyAbortWithReason(reason);
    cancelPopup();
}

void VXPopupController::mouseInsideButtonChanged(VXPopupWindowButton* button) {
    if (button->mouseInsideButton()) mouseButton_ = button;
    else if (button == mouseButton_) mouseButton_ = nullptr;
}

VXPopupWindowButton* VXPopupController::nextEnabled(VXPopupWindowButton* start, bool forward) {
    for (VXPopupWindowButton* b = forward ? start->nextButton() : start->prevButton(); b && b != start;
         b = forward ? b->nextButton() : b->prevButton())
        if (b->isEnabled()) return b;
    return start;
}

void VXPopupController::moveActive(bool forward) {
    if (!activeButton_) return;
    if (activeButton_->tag() == (forward ? kActsOnNextTag : kActsOnPreviousTag)) {
        runActiveButton();
        return;
    }
    activeButton_ = nextEnabled(activeButton_, forward);
    if (platform::View* content = popupWindow_->contentView()) content->setNeedsDisplay();
    for (const auto& button : currentButtons_) button->setNeedsDisplay();
    popupWindow_->display();
}

void VXPopupController::popupKeyDown(const platform::Event& event) {
    platform::assertMainThread();
    const int64_t code = event.integerValueField(platform::kKeyboardEventKeycode);
    if (isNextKey(code)) moveActive(true);
    else if (isPreviousKey(code)) moveActive(false);
    else if (isFireKey(code)) runActiveButton();
    else cancelPopup();
}

void VXPopupController::runActiveButton() {
    if (activeButton_ && activeButton_->isEnabled() && activeButton_->buttonBlock()) activeButton_->sendAction();
}

bool VXPopupController::shouldButtonRelinquishActive(const VXPopupWindowButton*) const {
    platform::assertMainThread();
    return !popupWindow_->keyboardMode();
}

void VXPopupController::mouseEnteredButton(VXPopupWindowButton* button) {
    platform::assertMainThread();
    tipCancelTimer_.reset();
    tipTimer_.reset();
    if (!button->tip().empty() && !platform::UserDefaults::standard().boolForKey("DisableToolTips")) {
        std::weak_ptr<platform::Object> weak = button->weak_from_this();
        tipTimer_ = VXTimer::scheduledTimerWithTimeInterval(
            isShowingTip_ ? kTipChangeDelay : kTipDelay,
            [this, weak] {
                auto shown = std::static_pointer_cast<VXPopupWindowButton>(weak.lock());
                if (shown && isMouseActiveInPopup()) {
                    isShowingTip_ = true;
                    showTipText(shown->tip());
                } else {
                    cancelTip();
                }
            },
            false);
    } else {
        cancelTip();
    }
}

void VXPopupController::mouseExitedButton(VXPopupWindowButton*) {
    platform::assertMainThread();
    tipTimer_.reset();
    tipCancelTimer_.reset();
    tipCancelTimer_ = VXTimer::scheduledTimerWithTimeInterval(
        kTipHideDelay, [this] { cancelTip(); }, false);
}

void VXPopupController::showTipText(const std::string& text) {
    platform::assertMainThread();
    tipWindow_->prepareWithText(text, VXPoint::currentUnflippedMouseLocation().point());
    tipWindow_->display();
    tipWindow_->orderFront();
    VXWindowAdditions::animateAlphaTo(*tipWindow_, 1.0, kTipFadeIn);
}

void VXPopupController::cancelTip() {
    platform::assertMainThread();
    tipTimer_.reset();
    isShowingTip_ = false;
    VXWindowAdditions::animateAlphaTo(*tipWindow_, 0, kTipFadeOut);
}

void VXPopupController::notifyAbortWithReason(const std::string& reason) {
    platform::assertMainThread();
    platform::NotificationCenter::defaultCenter().post(
        kLocalPopupDidCancelNotification, this,
        platform::Value::dictionary({{"mouseBox", rectValue(box_)}, {"reason", reason}}));
}
