#include "platform/ui/AlphaAnimator.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

AlphaAnimator::AlphaAnimator(Window& window) : window_(window) {}

void AlphaAnimator::animate(double target, TimeInterval duration, Completion completion) {
    platform::assertMainThread();
    Completion replaced = end();
    RunLoop& loop = RunLoop::main();
    from_ = window_.alphaValue();
    to_ = std::isnan(target) ? 0 : std::clamp(target, 0.0, 1.0);
    start_ = loop.clock().now();
    duration_ = std::isfinite(duration) && duration > 0 ? duration : 0;
    completion_ = std::move(completion);
    timer_.startAfter(std::min(kStepInterval, duration_), RunLoopMode::Common, [this](Timer&) { step(); });
    if (replaced) replaced(false);
}

void AlphaAnimator::stop() {
    platform::assertMainThread();
    if (Completion stopped = end()) stopped(false);
}

AlphaAnimator::Completion AlphaAnimator::end() {
    timer_.reset();
    return std::exchange(completion_, nullptr);
}

void AlphaAnimator::step() {
    const TimePoint now = RunLoop::main().clock().now();
    const TimePoint end = start_ + duration_;
    // Compared with the very date the last step was set for, so that rounding cannot keep the
    // fade one step short of its end for ever.
    if (now >= end) {
        window_.setAlphaValue(to_);
        // The timer is spent; the completion may start the next animation.
        timer_.reset();
        if (Completion finished = std::exchange(completion_, nullptr)) finished(true);
        return;
    }
    window_.setAlphaValue(from_ + (to_ - from_) * ((now - start_) / duration_));
    timer_->setFireDate(std::min(now + kStepInterval, end));
}

}  // namespace platform
