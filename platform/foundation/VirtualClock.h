#pragma once

#include "platform/foundation/Clock.h"

#include <memory>

namespace platform {

// Simulated time for tests and scenarios. Exactly one participating thread runs at a time (it
// holds the clock's baton); a thread gives the baton up only by waiting on the clock, and it
// passes to the longest-waiting runnable participant. Time advances only when no participant is
// runnable, and then jumps to the earliest deadline, waking the threads due then in the order of
// their deadlines and, for equal deadlines, in the order they began to wait. The same inputs
// therefore give the same run, every time, whatever the operating system's scheduling.
class VirtualClock final : public Clock {
public:
    // `wallTimeAtStart`: the wall time (seconds since 1970) that now() == 0 stands for.
    explicit VirtualClock(double wallTimeAtStart = kDefaultWallTimeAtStart);
    ~VirtualClock() override;

    TimePoint now() const override;
    double wallTime() const override;
    void sleepUntil(TimePoint deadline) override;
    void attachCurrentThread() override;
    void detachCurrentThread() override;

    // 2026-01-05 09:00:00 UTC, a Monday morning.
    static constexpr double kDefaultWallTimeAtStart = 1767603600.0;

    class Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
