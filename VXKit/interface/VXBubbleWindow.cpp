#include "VXKit/interface/VXBubbleWindow.h"

#include "VXKit/foundation/VXTimer.h"
#include "VXKit/interface/VXBubbleCloseButton.h"
#include "VXKit/interface/VXBubbleWindowView.h"
#include "VXKit/interface/VXEscapableItemDelegate.h"

#include "platform/events/Event.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/WindowDelegate.h"

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::Window;

namespace {

double along(double start, double length, int place) {
    switch (place) {
        case 0: return start;
        case 1: return start + length / 2;
        case 2: return start + length;
        default: return 0;
    }
}

}  // namespace

VXBubbleWindow::VXBubbleWindow(Rect contentRect)
    : VXNubWindow(contentRect.size, Point{}, VXNubPositionTop, kNubSize),
      background_(std::make_shared<VXBubbleWindowView>()),
      centerBlock_([] { return kDefaultNubLocation; }) {
    // The background is there from the start, so that the box is drawn whatever the owner shows.
    setContentView(background_);
    // The base computed the geometry before this class's corner radius and margin counted.
    updateGeometry();
    center();
}

void VXBubbleWindow::drawNubWindow() {
    platform::assertMainThread();
    if (childContentView_) childContentView_->setFrame(boxFrame());
    placeCloseButton();
    VXNubWindow::drawNubWindow();
}

void VXBubbleWindow::setChildContentView(std::shared_ptr<platform::View> view) {
    platform::assertMainThread();
    if (view == childContentView_) return;
    if (childContentView_) childContentView_->removeFromSuperview();
    childContentView_ = std::move(view);
    setBoxSize(childContentView_ ? childContentView_->frame().size : Size{});
    if (!childContentView_) return;
    childContentView_->setFrame(boxFrame());
    background_->addSubview(childContentView_);
    // The close button stays above whatever the owner shows.
    if (closeButton_) background_->addSubview(closeButton_);
}

void VXBubbleWindow::setView(std::shared_ptr<platform::View> view) {
    platform::assertMainThread();
    const Size size = view ? view->frame().size : Size{};
    setChildContentView(std::move(view));
    setBoxSize(size);
}

void VXBubbleWindow::center() {
    platform::assertMainThread();
    if (centerBlock_) setNubLocation(centerBlock_());
    drawNubWindow();
}

void VXBubbleWindow::bringAttentionToWindow() {
    platform::assertMainThread();
    if (!isVisible()) return;
    center();
    animPos_ = 0;
    animTimer_ = VXTimer::scheduledTimerWithTimeInterval(
        kBounceTick,
        [self = self_.weak()] {
            if (VXBubbleWindow* window = self.get()) window->animTimer();
        },
        true);
}

void VXBubbleWindow::animTimer() {
    platform::assertMainThread();
    if (animPos_ >= kBounceSteps) {
        animTimer_.reset();
        center();
        return;
    }
    const Point origin = frame().origin;
    setFrameOrigin(Point{origin.x, origin.y + (animPos_ < 5 ? 1.0 : -1.0)});
    ++animPos_;
}

void VXBubbleWindow::attachToWindow(Window& window, int xPos, double xOffset, int yPos, double yOffset) {
    platform::assertMainThread();
    endAttachment();
    const int number = window.windowNumber();
    attachedWindowNumber_ = number;
    // The last place stands while the window is gone.
    auto last = std::make_shared<Point>(nubLocation());
    centerBlock_ = [number, last, xPos, xOffset, yPos, yOffset] {
        if (const Window* attached = Window::withNumber(number)) {
            const Rect f = attached->frame();
            *last = Point{along(f.minX(), f.width(), xPos) + xOffset, along(f.minY(), f.height(), yPos) + yOffset};
        }
        return *last;
    };
    auto follow = [self = self_.weak()](const platform::Notification&) {
        if (VXBubbleWindow* bubble = self.get()) bubble->center();
    };
    platform::NotificationCenter& notices = platform::NotificationCenter::defaultCenter();
    moveObservation_ = notices.addObserver(Window::kDidMoveNotification, &window, follow);
    resizeObservation_ = notices.addObserver(Window::kDidResizeNotification, &window, follow);
    center();
}

void VXBubbleWindow::detach(CenterBlock block) {
    platform::assertMainThread();
    endAttachment();
    centerBlock_ = std::move(block);
    center();
}

void VXBubbleWindow::endAttachment() {
    moveObservation_ = {};
    resizeObservation_ = {};
    attachedWindowNumber_ = 0;
}

Window* VXBubbleWindow::attachedWindow() const {
    platform::assertMainThread();
    return attachedWindowNumber_ ? Window::withNumber(attachedWindowNumber_) : nullptr;
}

void VXBubbleWindow::setHasCloseButton(bool has) {
    platform::assertMainThread();
    willChangeValueForKey("hasCloseButton");
    if (has && !closeButton_) {
        closeButton_ = std::make_shared<VXBubbleCloseButton>(Rect(0, 0, kCloseButtonSize, kCloseButtonSize));
        closeButton_->setAction([self = self_.weak()](platform::Object*) {
            if (VXBubbleWindow* window = self.get()) window->close();
        });
        background_->addSubview(closeButton_);
        placeCloseButton();
    } else if (!has && closeButton_) {
        closeButton_->removeFromSuperview();
        closeButton_.reset();
    }
    didChangeValueForKey("hasCloseButton");
}

void VXBubbleWindow::placeCloseButton() {
    // At the box's top left corner, clear of the rounding.
    if (closeButton_) closeButton_->setFrameOrigin(Point{9, nubWindowFrame().height() - nubSize() - 27});
}

void VXBubbleWindow::keyDown(const platform::Event& event) {
    platform::assertMainThread();
    if (event.integerValueField(platform::kKeyboardEventKeycode) != platform::kKeyCodeEscape)
        return VXNubWindow::keyDown(event);
    if (auto* escapable = dynamic_cast<VXEscapableItemDelegate*>(delegate())) escapable->escapeKeyWasPressed();
}

void VXBubbleWindow::makeKeyAndOrderFront() {
    platform::assertMainThread();
    orderFront();
    makeKeyWindow();
}
