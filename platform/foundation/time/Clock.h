#pragma once

#include "platform/foundation/ServiceSlot.h"

#include <limits>

namespace platform {

// Seconds, as the original measures every time and delay.
using TimeInterval = double;
// A moment on a clock's monotonic time line, in seconds since the clock began.
using TimePoint = double;

inline constexpr TimePoint kDistantFuture = std::numeric_limits<double>::infinity();
// Before every moment: the time since it is infinite.
inline constexpr TimePoint kDistantPast = -std::numeric_limits<double>::infinity();

// The one clock of the program. Timers, delayed main-queue blocks, thread sleeps, timed waits and
// the simulated applications' answer times all read it, so that a virtual clock can make a whole
// run deterministic and fast.
//
// Threads that take part in the program (the main thread and every platform::Thread) are the
// clock's participants. Every blocking wait of a participant goes through the clock: Condition,
// sleepUntil, a run loop idling, a queue waiting for work. Never wait on the clock while holding
// a mutex another participant may need: under the virtual clock that deadlocks.
class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic seconds since the clock began.
    virtual TimePoint now() const = 0;
    // Seconds since 1970-01-01 00:00:00 UTC, for time stamps (log lines, file names).
    virtual double wallTime() const = 0;

    // Blocks the calling thread until the clock reaches the deadline.
    virtual void sleepUntil(TimePoint deadline) = 0;
    void sleepFor(TimeInterval interval) { sleepUntil(now() + interval); }

    // Makes the calling thread a participant, for threads the clock did not start (the main
    // thread). platform::Thread does this itself for the threads it starts.
    virtual void attachCurrentThread() = 0;
    virtual void detachCurrentThread() = 0;

    // The clock in force: the one installed last (ClockInstallation), else a process-wide
    // SystemClock.
    static Clock& current();
    static ServiceSlot<Clock>& slot();
};

// Puts a clock in force for as long as it lives; the clock in force before comes back after.
using ClockInstallation = ServiceInstallation<Clock>;

}  // namespace platform
