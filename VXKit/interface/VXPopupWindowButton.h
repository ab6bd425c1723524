#pragma once

#include "VXKit/foundation/VXBlock.h"
#include "VXKit/interface/VXPopupWindowButtonDelegate.h"

#include "platform/foundation/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAttributes.h"

#include <optional>
#include <string>

// A button of a pop-up: borderless, sized to its image (in proportion) or its title at the
// process-wide appearance preset, highlighted while its delegate says it is active, blinking
// when it fires, and one link of a ring of buttons for keyboard navigation. A click runs its
// block. "mouseInsideButton" is observable.
class VXPopupWindowButton : public platform::Button {
public:
    // flashState: drawn as usual, drawn plain while blinking, highlighted whatever the state.
    enum FlashState : unsigned { kFlashNone = 0, kFlashing = 1, kFlashHighlighted = 2 };
    static constexpr platform::TimeInterval kFlashDuration = 0.1;
    // The largest nub "PopupDistanceOverride" may ask for.
    static constexpr double kMaximumNubSize = 100;

    VXPopupWindowButton();

    // The appearance preset shared by every pop-up button, chosen from a scale (0…1); all zero
    // until the first updateAppearance.
    static void updateAppearance(double scale);
    // Old images: the same small offset at every preset. Set once at start-up.
    static void setLegacyMode(bool legacy);
    static double buttonHeight();
    static platform::Point textPosition();
    static platform::Point imageOffset();
    static platform::TextAttributes textAttributes();
    // The nub size of pop-up windows at this preset.
    static double nubSize();

    // Whether the screen point (y up) lies on the button of a visible window.
    bool pointInSelf(platform::Point screenPoint) const;
    void viewDidMoveToWindow() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    // Drawn plain for a moment.
    void flash();
    void updateTrackingAreas() override;
    // Sizes the button to its image or title at the current preset.
    void updateSize();
    // A click, or sending the action, runs a copy of the block.
    void setTargetBlock(VXBlock block);
    void setTitle(std::string title) override;
    void setImage(std::optional<platform::Image> image) override;

    // Asked of and told to the delegate.
    bool isActiveButton() const;
    void setActiveButton(bool active);

    bool mouseInsideButton() const { return mouseInsideButton_; }
    void setMouseInsideButton(bool inside);
    unsigned flashState() const { return flashState_; }
    void setFlashState(unsigned state);
    platform::Size renderSize() const { return renderSize_; }
    bool primaryButton() const { return primaryButton_; }
    void setPrimaryButton(bool primary) { primaryButton_ = primary; }
    const VXBlock& buttonBlock() const { return buttonBlock_; }
    bool leftmost() const { return leftmost_; }
    void setLeftmost(bool leftmost) { leftmost_ = leftmost; }
    bool rightmost() const { return rightmost_; }
    void setRightmost(bool rightmost) { rightmost_ = rightmost; }
    bool preserveColor() const { return preserveColor_; }
    void setPreserveColor(bool preserve) { preserveColor_ = preserve; }
    const std::string& tip() const { return tip_; }
    void setTip(std::string tip) { tip_ = std::move(tip); }
    // Not owned.
    VXPopupWindowButtonDelegate* popupButtonDelegate() const { return delegate_; }
    void setPopupButtonDelegate(VXPopupWindowButtonDelegate* delegate) { delegate_ = delegate; }
    VXPopupWindowButton* nextButton() const { return nextButton_; }
    void setNextButton(VXPopupWindowButton* button) { nextButton_ = button; }
    VXPopupWindowButton* prevButton() const { return prevButton_; }
    void setPrevButton(VXPopupWindowButton* button) { prevButton_ = button; }

private:
    // Draws the change now: the window shows the pointer's effect at once.
    void redrawNow();

    bool mouseInsideButton_ = false;
    int ta_ = 0;
    unsigned flashState_ = kFlashNone;
    platform::Size renderSize_;
    bool primaryButton_ = false;
    VXBlock buttonBlock_;
    bool leftmost_ = false;
    bool rightmost_ = false;
    bool preserveColor_ = false;
    std::string tip_;
    VXPopupWindowButtonDelegate* delegate_ = nullptr;
    VXPopupWindowButton* nextButton_ = nullptr;
    VXPopupWindowButton* prevButton_ = nullptr;
};

// The current preset's values, as plain functions.
inline double VXPopupButtonHeight() { return VXPopupWindowButton::buttonHeight(); }
inline platform::Point VXPopupButtonTextPosition() { return VXPopupWindowButton::textPosition(); }
inline platform::Point VXPopupButtonImageOffset() { return VXPopupWindowButton::imageOffset(); }
inline platform::TextAttributes VXPopupButtonTextAttributes() { return VXPopupWindowButton::textAttributes(); }
