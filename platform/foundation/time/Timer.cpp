#include "platform/foundation/time/Timer.h"

#include "platform/foundation/time/RunLoopInternals.h"

#include <cmath>

namespace platform {

using detail::loopMutex;
using detail::sanitized;
using detail::Trash;

Timer::Timer() : impl_(std::make_unique<Impl>()) {}
Timer::~Timer() = default;

TimePoint Timer::Impl::nextRepeatAfter(TimePoint firedFor, TimePoint now) const {
    TimePoint next = firedFor + interval;
    if (next <= now) {
        next = firedFor + (std::floor((now - firedFor) / interval) + 1) * interval;
        if (next <= now) next += interval;
    }
    return next;
}

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Callback callback) {
    std::shared_ptr<Timer> timer(new Timer());
    Impl& t = timer->impl();
    if (std::isnan(interval) || interval < 0) interval = 0;
    // A repeating timer needs some interval (the original uses 0.1 ms).
    if (repeats && interval < 0.0001) interval = 0.0001;
    t.clock = &Clock::current();
    t.interval = interval;
    t.repeats = repeats;
    t.madeAt = t.clock->now();
    t.fireDate = t.madeAt + interval;
    t.callback = std::make_shared<Callback>(std::move(callback));
    return timer;
}

std::shared_ptr<Timer> Timer::scheduled(TimeInterval interval, bool repeats, Callback callback) {
    auto timer = make(interval, repeats, std::move(callback));
    RunLoop::current().addTimer(timer, RunLoopMode::Default);
    return timer;
}

// Without the lock: a timer ends once, for good.
bool Timer::isValid() const { return !impl_->ended.load(std::memory_order_acquire); }

void Timer::invalidate() {
    Trash trash;
    MutexLock lock(loopMutex());
    if (!impl_->isValid()) return;
    if (impl_->loop) trash.timers.push_back(impl_->loop->removeTimerLocked(*impl_));
    impl_->end();
    impl_->loop = nullptr;
    trash.callbacks.push_back(std::move(impl_->callback));
}

void Timer::disarm() {
    MutexLock lock(loopMutex());
    // Off a loop there is nothing to take back: the timer is armed when it is added.
    if (!impl_->isValid() || !impl_->loop) return;
    impl_->loop->parkTimerLocked(*impl_);
}

TimePoint Timer::fireDate() const {
    MutexLock lock(loopMutex());
    return impl_->fireDate;
}

void Timer::setFireDate(TimePoint date) {
    MutexLock lock(loopMutex());
    if (!impl_->isValid()) return;
    impl_->fireDate = sanitized(date, *impl_->clock);
    if (impl_->loop) impl_->loop->insertTimerLocked(shared_from_this());
}

TimeInterval Timer::timeInterval() const {
    MutexLock lock(loopMutex());
    return impl_->interval;
}

bool Timer::repeats() const {
    MutexLock lock(loopMutex());
    return impl_->repeats;
}

TimeInterval Timer::timeRemaining() const {
    MutexLock lock(loopMutex());
    if (!impl_->isValid()) return 0;
    return impl_->fireDate - impl_->clock->now();
}

}  // namespace platform
