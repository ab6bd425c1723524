#include "platform/ui/FrameAnimator.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double between(double from, double to, double fraction) { return from + (to - from) * fraction; }

}  // namespace

FrameAnimator::FrameAnimator(Window& window) : window_(window) {}

FrameAnimator::~FrameAnimator() { stop(); }

void FrameAnimator::animate(Rect target, TimeInterval duration) {
    platform::assertMainThread();
    // A new animation carries the live resize on.
    timer_.reset();
    window_.setInLiveResize(true);
    RunLoop& loop = RunLoop::main();
    from_ = window_.frame();
    to_ = target;
    start_ = loop.clock().now();
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    timer_.startAfter(std::min(kStepInterval, duration_), RunLoopMode::Common, [this](Timer&) { step(); });
}

void FrameAnimator::stop() {
    if (!timer_) return;
    timer_.reset();
    window_.setInLiveResize(false);
}

void FrameAnimator::step() {
    const TimePoint now = RunLoop::main().clock().now();
    const TimePoint end = start_ + duration_;
    // Compared with the very date the last step was set for, so that rounding cannot keep the
    // resize one step short of its end for ever.
    if (now >= end) {
        timer_.reset();
        window_.setFrame(to_, true);
        window_.setInLiveResize(false);
        return;
    }
    const double f = (now - start_) / duration_;
    // Edges, not origin and size, so that an edge that keeps its place stays exactly put.
    const double minX = between(from_.minX(), to_.minX(), f), maxX = between(from_.maxX(), to_.maxX(), f);
    const double minY = between(from_.minY(), to_.minY(), f), maxY = between(from_.maxY(), to_.maxY(), f);
    window_.setFrame(Rect(minX, minY, maxX - minX, maxY - minY), true);
    timer_->setFireDate(std::min(now + kStepInterval, end));
}

}  // namespace platform
