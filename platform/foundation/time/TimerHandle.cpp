#include "platform/foundation/time/TimerHandle.h"

#include "platform/foundation/time/RunLoop.h"

#include <cmath>
#include <utility>

namespace platform {

TimerHandle::TimerHandle(std::shared_ptr<Timer> timer) noexcept : timer_(std::move(timer)) {}

TimerHandle::TimerHandle(TimerHandle&& other) noexcept : timer_(std::move(other.timer_)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this == &other) return *this;
    // The handle holds its new timer before the old one's callback is released, in case letting
    // that callback go reaches this handle again.
    std::shared_ptr<Timer> old = std::exchange(timer_, std::move(other.timer_));
    if (old && old != timer_) old->invalidate();
    return *this;
}

TimerHandle::~TimerHandle() { reset(); }

void TimerHandle::reset() noexcept {
    if (std::shared_ptr<Timer> old = std::exchange(timer_, nullptr)) old->invalidate();
}

void TimerHandle::startAt(TimePoint deadline, RunLoopMode mode, Timer::Callback callback) {
    if (timer_ && timer_->isValid()) {
        timer_->setFireDate(deadline);
        return;
    }
    *this = Timer::make(0, false, std::move(callback));
    timer_->setFireDate(deadline);
    RunLoop::current().addTimer(timer_, mode);
}

void TimerHandle::startAfter(TimeInterval interval, RunLoopMode mode, Timer::Callback callback) {
    if (std::isnan(interval) || interval < 0) interval = 0;
    startAt(RunLoop::current().clock().now() + interval, mode, std::move(callback));
}

}  // namespace platform
