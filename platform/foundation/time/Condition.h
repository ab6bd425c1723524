#pragma once

#include "platform/foundation/time/Clock.h"

#include <memory>
#include <mutex>

namespace platform {

// A condition variable on the clock in force when a wait begins (or, made with a clock, always on
// that one). Waiting on it is how a participant thread blocks; notifying it hands work to a waiting thread: under the
// virtual clock the notified thread is marked runnable before the notifier can itself wait, so time never jumps past
// work that was just handed over. notifyOne wakes the longest waiter. Any thread may notify.
//
// Under the virtual clock a wait gives up the baton; on waking, the thread takes the baton back
// before it re-locks `lock`. So never hold, while waiting on the clock, a mutex that another
// participant needs: it would block on that mutex holding the baton, and nothing could run. A
// deadline already passed (or NaN) does not block: the wait yields to the runnable participants
// and reports the time-out. A time-out is exact: now() == deadline when the wait returns.
class Condition {
public:
    // Follows Clock::current() from wait to wait (std::logic_error for waits under two virtual
    // clocks at once).
    Condition();
    explicit Condition(Clock& clock);
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // Waits until notified (or spuriously woken). `lock` is released while waiting.
    void wait(std::unique_lock<std::mutex>& lock);
    // Waits until notified or the deadline; false when the deadline passed.
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline);

    template <class Predicate>
    void wait(std::unique_lock<std::mutex>& lock, Predicate ready) {
        while (!ready()) wait(lock);
    }
    // True when `ready` holds, false when the deadline passed first.
    template <class Predicate>
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline, Predicate ready) {
        while (!ready()) {
            if (!waitUntil(lock, deadline)) return ready();
        }
        return true;
    }

    void notifyOne();
    void notifyAll();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
