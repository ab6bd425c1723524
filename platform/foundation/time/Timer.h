#pragma once

#include "platform/foundation/time/Clock.h"

#include <functional>
#include <memory>

namespace platform {

// A timer on a run loop (one loop, in one or more modes). One-shot timers invalidate themselves
// after their callback returns, unless the callback moved them with setFireDate or disarmed them;
// repeating ones are re-armed, after the callback, one interval after the fire date they fired
// for, skipping the fires missed meanwhile (the next fire date is always later than now).
// Negative and NaN intervals count as 0; a repeating timer's interval is at least 0.1 ms.
//
// A timer keeps its place in the loop's agenda (the node) between fires, so re-arming a timer,
// moving it and disarming it allocate nothing: an owner that reuses one timer costs no
// allocation per use.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // A timer firing `interval` seconds from now, not yet on any run loop.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Callback callback);
    // The same, scheduled on the current run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats, Callback callback);

    bool isValid() const;
    // Stops the timer for good and releases its callback; may be called from its own callback.
    void invalidate();
    TimePoint fireDate() const;
    // Moves a pending timer (it is re-sorted among the loop's items as if scheduled now), or arms
    // a disarmed one again; a date in the past fires at the next pass of its loop. Ignored once
    // the timer is invalid.
    void setFireDate(TimePoint date);
    // Takes the timer off its loop's agenda without ending it: it stays valid and on its loop,
    // with its callback, and fires again once setFireDate (or addTimer) arms it. May be called
    // from its own callback (a one-shot timer then stays valid). Nothing once invalid.
    void disarm();
    TimeInterval timeInterval() const;
    bool repeats() const;
    // Seconds until the fire date (negative when overdue; 0 once invalid).
    TimeInterval timeRemaining() const;

    class Impl;
    Impl& impl() { return *impl_; }
    ~Timer();

private:
    Timer();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
