#pragma once

#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXPopupWindowButton.h"
#include "VXKit/interface/VXPopupWindowDelegate.h"

#include "platform/ui/Color.h"

#include <memory>
#include <vector>

class VXPopupWindowBackgroundView;
class VXPopupWindowBorderView;

// The panel of a pop-up: a nub window showing one row of pop-up buttons, the nub pointing at
// where the pop-up was asked for. It stands above that place or hangs below it (turning round
// near a screen's top or bottom edge), fades in to a partly transparent alpha, grows more opaque
// once the pointer is in it and fades out when taken away. It also holds the look every pop-up
// of the process shares: the classic or modern style, the colours, the alphas and the fade
// intervals. "mouseInWindow" is observable.
class VXPopupWindow : public VXNubWindow {
public:
    static constexpr platform::TimeInterval kJumpInterval = 0.001;
    static constexpr platform::TimeInterval kFadeUpInterval = 0.08;
    static constexpr platform::TimeInterval kFadeDownInterval = 0.3;
    static constexpr double kInitialNubSize = 10;

    using Buttons = std::vector<std::shared_ptr<VXPopupWindowButton>>;

    // Transparent, ignoring the mouse and ordered out until shown.
    VXPopupWindow();

    // The setting "ClassicStyle", read when first asked for and kept for the rest of the run.
    static bool classicStyle();
    // Forgets the style read, so that the next session reads it afresh.
    static void resetClassStyle();
    static platform::Color popupBackgroundColor() { return platform::Color::white(0.1); }
    static platform::Color popupForegroundColor() { return platform::Color::white(1.0); }
    // Graphite when the system's appearance is graphite (and the user does not ignore the
    // theme), else blue; read at every call.
    static platform::Color popupHighlightBackgroundColor();
    static platform::Color popupHighlightForegroundColor() { return popupForegroundColor(); }
    // The settings "VXPopupInitialAlpha" and "VXPopupFullAlpha", read at every call.
    static double initialAlpha();
    static double fullAlpha();

    // Ordered out, the pointer is no longer in it.
    void orderOut() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void keyDown(const platform::Event& event) override;
    void keyUp(const platform::Event& event) override;

    // Lays the row out for a nub at the location; true when the box size changed.
    bool setUpButtons(const Buttons& buttons, platform::Point nubLocation);
    // Replaces the row of a shown pop-up; it stays on screen when the row keeps its size.
    void changeButtons(const Buttons& buttons, platform::Point nubLocation);
    // The side that carries the nub for a pop-up at the location.
    int nubPositionForLocation(platform::Point location) const;
    // Ordered out and transparent, with the row laid out for the location.
    void preparePopupWithButtons(const Buttons& buttons, platform::Point nubLocation);
    void showPopupInKeyboardMode(bool keyboardMode);
    void showPopup() { showPopupInKeyboardMode(false); }
    void makeFullAlpha();
    void fadeOutQuickly(bool quick);
    // Moves and sizes the window to its geometry without drawing at once.
    void drawNubWindow() override;
    // Under the primary button's middle, when the row has one.
    double principalNubOffset(double side) const override;
    bool canBecomeKeyWindow() const override { return keyboardMode_; }

    bool mouseInWindow() const { return mouseInWindow_; }
    void setMouseInWindow(bool inside);
    bool keyboardMode() const { return keyboardMode_; }
    void setKeyboardMode(bool keyboardMode) { keyboardMode_ = keyboardMode; }
    const Buttons& currentButtons() const { return currentButtons_; }
    // Not owned.
    VXPopupWindowDelegate* popupWindowDelegate() const { return popupWindowDelegate_; }
    void setPopupWindowDelegate(VXPopupWindowDelegate* delegate) { popupWindowDelegate_ = delegate; }
    VXPopupWindowBorderView& borderView() const { return *borderView_; }
    // Preview mode: the nub side stays as set, wherever the location is.
    bool fake() const { return fake_; }
    void setFake(bool fake) { fake_ = fake; }
    // VXNubPositionTop shows the pop-up below its location; anything else above it.
    int preferredNubPosition() const { return preferredNubPosition_; }
    void setPreferredNubPosition(int position) { preferredNubPosition_ = position; }

private:
    bool mouseInWindow_ = false;
    bool keyboardMode_ = false;
    int ta_ = 0;
    Buttons currentButtons_;
    VXPopupWindowDelegate* popupWindowDelegate_ = nullptr;
    std::shared_ptr<VXPopupWindowBackgroundView> backgroundView_;
    std::shared_ptr<VXPopupWindowBorderView> borderView_;
    bool fake_ = false;
    int preferredNubPosition_ = VXNubPositionBottom;
};
