#pragma once

#include "platform/foundation/time/Clock.h"

#include <chrono>

namespace platform {

// Real time: a steady clock for now() and the system's wall clock for time stamps. Threads need
// not attach: every thread may sleep and wait on it.
class SystemClock final : public Clock {
public:
    SystemClock();
    TimePoint now() const override;
    double wallTime() const override;
    void sleepUntil(TimePoint deadline) override;
    void attachCurrentThread() override {}
    void detachCurrentThread() override {}

    // The steady-clock moment a time point of this clock stands for (saturated far in the
    // future, so that huge deadlines do not overflow).
    std::chrono::steady_clock::time_point steadyTime(TimePoint point) const;

    static SystemClock& shared();

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
