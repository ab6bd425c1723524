#pragma once

#include "platform/foundation/time/RunLoop.h"

#include <memory>

namespace platform {

// Owns the cancelling of a run-loop timer: destroying the handle, or giving it another timer,
// invalidates the timer it held, so an owner that keeps its timers in handles cannot leave one
// firing into a dead object. Taking a timer is implicit (`timer_ = Timer::make(…)`); the run loop
// still shares the timer, and `timer()` hands it on (to RunLoop::addTimer). Moving hands the
// timer over without cancelling it. Used on the timer's own thread, like the owner's other
// members; reset() may run inside the timer's callback.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(std::shared_ptr<Timer> timer) noexcept;
    TimerHandle(TimerHandle&& other) noexcept;
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    ~TimerHandle();

    // Invalidates the timer and lets it go.
    void reset() noexcept;

    // Starts a one-shot timer firing at `deadline` (a date already passed fires at the loop's next
    // pass), or `interval` seconds from now, on the current thread's run loop in `mode`, calling
    // `callback`. While the held timer is valid it is the one started, moved in place (nothing
    // allocated): it keeps its callback and modes. A callback that disarms its timer keeps it for
    // the next start; one that lets it retire, or reset(), has the next start make another.
    void startAt(TimePoint deadline, RunLoopMode mode, Timer::Callback callback);
    void startAfter(TimeInterval interval, RunLoopMode mode, Timer::Callback callback);

    explicit operator bool() const { return static_cast<bool>(timer_); }
    Timer* get() const { return timer_.get(); }
    Timer* operator->() const { return timer_.get(); }
    Timer& operator*() const { return *timer_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }

private:
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
