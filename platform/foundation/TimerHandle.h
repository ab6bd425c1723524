#pragma once

#include <memory>

namespace platform {

class Timer;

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

    explicit operator bool() const { return static_cast<bool>(timer_); }
    Timer* get() const { return timer_.get(); }
    Timer* operator->() const { return timer_.get(); }
    Timer& operator*() const { return *timer_; }
    const std::shared_ptr<Timer>& timer() const { return timer_; }

private:
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
