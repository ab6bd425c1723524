#pragma once

#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXPopupWindowButton.h"
#include "VXKit/interface/VXTipWindow.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/WindowDelegate.h"

#include <memory>
#include <string>
#include <vector>

// Shows a row of pop-up buttons in its pop-up window, the nub pointing at a screen location, and
// decides when the pop-up goes again: when the pointer stays away from a box around it, when the
// user clicks elsewhere, scrolls or types, when a button fires, or when another application that
// uses the kit shows a pop-up of its own. It keeps the active button for the keyboard and the
// pointer, drives keyboard navigation in keyboard mode and shows tips after a rest on a button.
//
// At most one pop-up at a time; after a cancel the controller ignores requests to show until
// prepareNew. Locations are screen coordinates (y up). "popupSize", "popupUnder" and "nubless"
// are observable and restyle the pop-up. Main thread only.
class VXPopupController : public platform::Object,
                          public platform::WindowDelegate,
                          public VXPopupWindowDelegate,
                          public VXPopupWindowButtonDelegate {
public:
    using Buttons = VXPopupWindow::Buttons;

    static constexpr const char* kPopupWillAppearNotification = "com.quillfern.common.PopupWillAppear";
    static constexpr const char* kLocalPopupWillAppearNotification = "com.quillfern.VXKit.local.PopupWillAppear";
    static constexpr const char* kLocalPopupDidCancelNotification = "com.quillfern.VXKit.local.PopupDidCancel";
    // The events of other applications that may take the pop-up away.
    static constexpr platform::EventMask kWatchedEvents = platform::eventMaskOf(
        platform::kEventLeftMouseDown, platform::kEventRightMouseDown, platform::kEventOtherMouseDown,
        platform::kEventMouseMoved, platform::kEventLeftMouseDragged, platform::kEventRightMouseDragged,
        platform::kEventOtherMouseDragged, platform::kEventKeyDown, platform::kEventScrollWheel);
    static constexpr double kScrollCancelDistance = 3.0;
    static constexpr platform::TimeInterval kTipDelay = 1.0;
    static constexpr platform::TimeInterval kTipChangeDelay = 0.1;
    static constexpr platform::TimeInterval kTipHideDelay = 0.1;
    static constexpr platform::TimeInterval kTipFadeIn = 0.02;
    static constexpr platform::TimeInterval kTipFadeOut = 0.15;

    // A subclass may bring a window of its own class.
    explicit VXPopupController(std::unique_ptr<VXPopupWindow> window = std::make_unique<VXPopupWindow>());
    ~VXPopupController() override;

    // Another application's pop-up takes this one away.
    void handleNotification(const platform::Notification& notification);
    // The pointer stayed away from the box.
    void cancelBox();
    // The box test of one pointer position (screen coordinates).
    void checkBoxWithPoint(platform::Point point);
    virtual void startBoxDetect();
    virtual void stopBoxDetect();
    void updatePopupStyle();
    // Takes the pop-up away (quick: at once rather than with a fade).
    virtual void cancelPopup(bool quick);
    void cancelPopup() { cancelPopup(false); }
    // A button whose click runs the block; with cancels (or in keyboard mode) the pop-up goes
    // first. The caller owns the button.
    std::shared_ptr<VXPopupWindowButton> newButtonWithTitle(std::string title, std::optional<platform::Image> image,
                                                            bool cancels, VXBlock block);
    std::shared_ptr<VXPopupWindowButton> newButtonWithTitle(std::string title, std::optional<platform::Image> image,
                                                            VXBlock block) {
        return newButtonWithTitle(std::move(title), std::move(image), true, std::move(block));
    }
    void doPopupWithButtons(const Buttons& buttons, platform::Point location, bool keyboardMode,
                            VXPopupWindowButton* activeButton);
    void doPopupWithButtons(const Buttons& buttons, platform::Point location) {
        doPopupWithButtons(buttons, location, false, nullptr);
    }
    // At the pointer (where the pointer override holds it while it is on).
    void doPopupWithButtons(const Buttons& buttons);
    // Shows another row in the pop-up that is up, at the same place, hooked up as a show hooks
    // its row (delegate, ring, the pointer's button); an empty row takes the pop-up away.
    // Nothing happens while no pop-up is up.
    void replaceButtons(const Buttons& buttons);
    // Takes any pop-up away and makes the controller ready for a new one.
    void prepareNew();

    bool isAlive() const { return active_ && !cancelled_; }
    bool isMouseActiveInPopup() const { return mouseButton_ && active_ && !cancelled_; }
    bool isMouseInPopup() const { return popupWindow_->mouseInWindow() && active_ && !cancelled_; }

    void popupKeyDown(const platform::Event& event) override;
    void popupKeyUp(const platform::Event&) override {}

    bool isButtonActive(const VXPopupWindowButton* button) const override { return button == activeButton_; }
    void makeButtonActive(VXPopupWindowButton* button) override { activeButton_ = button; }
    bool shouldButtonRelinquishActive(const VXPopupWindowButton*) const override;
    void mouseEnteredButton(VXPopupWindowButton* button) override;
    void mouseExitedButton(VXPopupWindowButton* button) override;

    void showTipText(const std::string& text);
    void cancelTip();
    // Posts the local "PopupDidCancel" with the box and the reason.
    void notifyAbortWithReason(const std::string& reason);

    VXPopupWindow& popupWindow() const { return *popupWindow_; }
    VXTipWindow& tipWindow() const { return *tipWindow_; }
    platform::Point currentLocation() const { return currentLocation_; }
    void setCurrentLocation(platform::Point location) { currentLocation_ = location; }
    const Buttons& currentButtons() const { return currentButtons_; }
    bool cancelled() const { return cancelled_; }
    bool active() const { return active_; }
    VXPopupWindowButton* activeButton() const { return activeButton_; }
    double popupSize() const { return popupSize_; }
    void setPopupSize(double size) { setValueForKey("popupSize", popupSize_, size); }
    bool popupUnder() const { return popupUnder_; }
    void setPopupUnder(bool under) { setValueForKey("popupUnder", popupUnder_, under); }
    bool nubless() const { return nubless_; }
    void setNubless(bool nubless) { setValueForKey("nubless", nubless_, nubless); }
    platform::TimeInterval cancelTimeInterval() const { return cancelTimeInterval_; }
    void setCancelTimeInterval(platform::TimeInterval interval) { cancelTimeInterval_ = interval; }
    double boxDistance() const { return boxDistance_; }
    void setBoxDistance(double distance) { boxDistance_ = distance; }
    double boxNubsideDistance() const { return boxNubsideDistance_; }
    void setBoxNubsideDistance(double distance) { boxNubsideDistance_ = distance; }
    platform::TimeInterval actionRunDelay() const { return actionRunDelay_; }
    platform::Rect lastClickedButtonFrame() const { return lastClickedButtonFrame_; }
    // The detection box of the shown pop-up, and the square around where the pointer stood.
    platform::Rect box() const { return box_; }
    platform::Rect mouseBox() const { return mouseBox_; }

private:
    void handleMonitoredEvent(const platform::Event& event);
    void mouseInsideButtonChanged(VXPopupWindowButton* button);
    // Makes the row the current one: delegate, ring, observation of "mouseInsideButton". Buttons
    // of the earlier row that it leaves out are let go.
    void hookUpButtons(const Buttons& buttons);
    // Nothing of this controller stays with the button: no pointer flag, no highlight, no delegate.
    void letGo(VXPopupWindowButton& button);
    // The detection box around the window as it stands now.
    void updateBox();
    // Fires the active button when it is enabled and has an action.
    void runActiveButton();
    // The ring neighbour that is enabled, going one way round; the start when none other is.
    static VXPopupWindowButton* nextEnabled(VXPopupWindowButton* start, bool forward);
    void moveActive(bool forward);

    std::unique_ptr<VXPopupWindow> popupWindow_;
    platform::Point currentLocation_;
    Buttons currentButtons_;
    bool cancelled_ = false;
    bool active_ = false;
    VXPopupWindowButton* mouseButton_ = nullptr;
    double popupSize_ = 0;
    bool popupUnder_ = false;
    platform::Rect box_;
    platform::Rect mouseBox_;
    bool enableBoxDetect_ = false;
    bool nubless_ = false;
    platform::Observation monitor_;
    double scrollDistance_ = 0;
    std::string noteObjectString_;
    platform::TimerHandle cancelTimer_;
    platform::TimeInterval cancelTimeInterval_ = 0.5;
    platform::TimeInterval longCancelTimeInterval_ = 5.0;
    bool mouseStartsOutside_ = false;
    double boxDistance_ = 40;
    double boxNubsideDistance_ = 15;
    platform::TimeInterval actionRunDelay_ = 0.1;
    VXPopupWindowButton* activeButton_ = nullptr;
    platform::Rect lastClickedButtonFrame_;
    platform::TimerHandle tipTimer_;
    platform::TimerHandle tipCancelTimer_;
    bool isShowingTip_ = false;
    std::unique_ptr<VXTipWindow> tipWindow_;
    platform::Observation popupWillAppear_;
    std::vector<platform::Observation> observations_;
    std::vector<platform::Observation> buttonObservations_;
    // The buttons' blocks hold it weakly: a button that outlives its controller fires nothing.
    platform::WeakSelf<VXPopupController> self_{this};
};
