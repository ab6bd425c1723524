#pragma once

#include "platform/foundation/Clock.h"

namespace platform {

// Real time: a steady clock for now() and the system's wall clock for time stamps.
class SystemClock final : public Clock {
public:
    SystemClock();
    TimePoint now() const override;
    double wallTime() const override;
    void sleepUntil(TimePoint deadline) override;
    void attachCurrentThread() override {}
    void detachCurrentThread() override {}

    static SystemClock& shared();
};

}  // namespace platform
