#include "VXKit/interface/VXSpinningProgressIndicator.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"

#include <algorithm>

namespace {

// Fin geometry as fractions of the larger side of the bounds.
constexpr double kFinWidth = 11.0 / 128;
constexpr double kFinInner = 15.0 / 64;
constexpr double kFinOuter = 27.0 / 64;

}  // namespace

VXSpinningProgressIndicator::VXSpinningProgressIndicator(platform::Rect frame) : platform::View(frame) {}

void VXSpinningProgressIndicator::viewDidMoveToWindow() {
    platform::assertMainThread();
    platform::View::viewDidMoveToWindow();
    if (!window()) actuallyStopAnimation();
    else if (animating_) actuallyStartAnimation();
}

void VXSpinningProgressIndicator::drawRect(platform::Graphics& g, const platform::Rect&) {
    platform::assertMainThread();
    // No fins to draw (and none to divide the turn by).
    if (numFins_ < 1) return;
    const platform::Rect b = bounds();
    const double side = std::max(b.width(), b.height());
    const double turn = 360.0 / numFins_;
    g.saveGraphicsState();
    g.translate(b.width() / 2, b.height() / 2);
    g.rotate(-turn * position_);
    g.setLineWidth(side * kFinWidth);
    g.setLineCap(platform::LineCap::round);
    double opacity = 1;
    for (int32_t fin = 0; fin < numFins_; ++fin) {
        g.setStrokeColor(color_.withAlpha(color_.alpha * opacity));
        g.strokeLine({0, side * kFinInner}, {0, side * kFinOuter});
        g.rotate(turn);
        opacity -= 1.0 / numFins_;
    }
    g.restoreGraphicsState();
}

void VXSpinningProgressIndicator::updateFrame() {
    platform::assertMainThread();
    position_ = numFins_ > 0 ? (position_ + 1) % numFins_ : 0;
    setNeedsDisplay();
}

void VXSpinningProgressIndicator::startAnimation() {
    platform::assertMainThread();
    if (animating_) return;
    setHidden(false);
    actuallyStartAnimation();
    animating_ = true;
}

void VXSpinningProgressIndicator::stopAnimation() {
    platform::assertMainThread();
    actuallyStopAnimation();
    setHidden(true);
    animating_ = false;
}

void VXSpinningProgressIndicator::actuallyStartAnimation() {
    platform::assertMainThread();
    if (!window()) return;
    timer_ = platform::Timer::make(kFrameInterval, true, [this](platform::Timer&) { updateFrame(); });
    // The common modes hold the default and the event-tracking mode.
    platform::RunLoop::current().addTimer(timer_.timer(), platform::RunLoopMode::Common);
}

void VXSpinningProgressIndicator::actuallyStopAnimation() {
    platform::assertMainThread();
    timer_.reset();
    setNeedsDisplay();
}
