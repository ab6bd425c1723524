#pragma once

#include "VXKit/interface/VXNubWindow.h"

#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/TimerHandle.h"

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

class VXBubbleCloseButton;
class VXBubbleWindowView;

// A floating balloon that shows one view of its owner's (the child content view) in a rounded,
// softly shaded box with a nub on top pointing at a spot on the screen, usually the bottom of
// another window it is attached to; it follows that window when it moves or resizes. It can
// bounce briefly to draw the user's eye, hands Escape to its delegate when the delegate is a
// VXEscapableItemDelegate, and can carry a small close button.
//
// The window's real content view is always its background (a VXBubbleWindowView); the owner's
// view sits in it, in the box, with the close button above it. "hasCloseButton" is observable.
// Main thread only.
class VXBubbleWindow : public VXNubWindow {
public:
    using CenterBlock = std::function<platform::Point()>;

    static constexpr double kNubSize = 9;
    static constexpr double kCornerRadius = 9;
    static constexpr platform::Point kDefaultNubLocation{500, 500};
    static constexpr platform::TimeInterval kBounceTick = 0.02;
    // Five steps up and six down, one point each, then back in place.
    static constexpr int kBounceSteps = 11;
    static constexpr double kCloseButtonSize = 18;

    // The box takes the rectangle's size; the nub hangs from the top and points at the default
    // location until an attachment or a centre block says otherwise (and center() is called).
    explicit VXBubbleWindow(platform::Rect contentRect = {});

    double cornerRadius() const override { return kCornerRadius; }
    // The whole balloon shows, its rounded corners and its shadow: the nub moves along the box
    // instead.
    double screenMargin() const override { return platform::Window::kShadowReach; }
    // Places the child view and the close button in the box, then the window at its nub.
    void drawNubWindow() override;
    bool canBecomeKeyWindow() const override { return true; }

    // The owner's view (the original's contentView), null before one is given.
    platform::View* childContentView() const { return childContentView_.get(); }
    VXBubbleWindowView& backgroundView() const { return *background_; }
    // Shows the view in the box, which takes its size (a null view: no view, an empty box).
    void setChildContentView(std::shared_ptr<platform::View> view);
    void setView(std::shared_ptr<platform::View> view);

    const CenterBlock& centerBlock() const { return centerBlock_; }
    void setCenterBlock(CenterBlock block) { centerBlock_ = std::move(block); }
    // Points the nub where the centre block says.
    void center();

    // Only while visible: re-points, then bounces (starting over when a bounce runs).
    void bringAttentionToWindow();
    bool isBouncing() const { return static_cast<bool>(animTimer_); }
    // One step of the bounce.
    void animTimer();

    // From now on the nub points at a place on the window's frame: x at its left edge (xPos 0),
    // centre (1) or right edge (2), y at its bottom (yPos 0), middle (1) or top (2), plus the
    // offsets; it follows the window's moves and resizes. Replaces an earlier attachment.
    void attachToWindow(platform::Window& window, int xPos, double xOffset, int yPos, double yOffset);
    // Ends the attachment; the nub points where the block says from now on.
    void detach(CenterBlock block);
    // The window attached to, while it lives.
    platform::Window* attachedWindow() const;

    bool hasCloseButton() const { return static_cast<bool>(closeButton_); }
    void setHasCloseButton(bool has);
    VXBubbleCloseButton* closeButton() const { return closeButton_.get(); }

    // Escape goes to the delegate (when it takes it); other keys go on as usual, so that the
    // shown view's controls keep their keyboard.
    void keyDown(const platform::Event& event) override;

    // Shows the bubble in front and makes it key.
    virtual void makeKeyAndOrderFront();

private:
    void placeCloseButton();
    void endAttachment();

    std::shared_ptr<VXBubbleWindowView> background_;
    std::shared_ptr<platform::View> childContentView_;
    CenterBlock centerBlock_;
    int animPos_ = 0;
    platform::TimerHandle animTimer_;
    int attachedWindowNumber_ = 0;
    platform::Observation moveObservation_;
    platform::Observation resizeObservation_;
    std::shared_ptr<VXBubbleCloseButton> closeButton_;
    // Lets blocks and actions that outlive the window find out that it went.
    platform::WeakSelf<VXBubbleWindow> self_{this};
};
