#pragma once

#include "platform/foundation/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Simulated time for tests and scenarios. Exactly one participating thread runs at a time (it
// holds the clock's baton); a thread gives the baton up only by waiting on the clock, and it
// passes to the longest-waiting runnable participant. Time advances only when no participant is
// runnable, and then jumps to the earliest deadline, waking the threads due then in the order of
// their deadlines and, for equal deadlines, in the order they began to wait. The same inputs
// therefore give the same run, every time, whatever the operating system's scheduling.
//
// Participants: the thread that constructs the clock (attached automatically; it is normally the
// main thread), threads that call attachCurrentThread(), and every platform::Thread started while
// this clock is current. Other threads are foreign: invisible to the clock (time never waits for
// them), they may notify Conditions (the woken participant becomes runnable at once, and takes
// the baton if nobody holds it) and read now(); their own waits end when notified or when virtual
// time reaches their deadline. Time moves to a foreign deadline itself only while no participant
// waits with a deadline of its own (then nothing else could come first).
//
// A wait whose deadline has already been reached (sleepUntil(now()), waitUntil of a past
// deadline) does not block but yields: the runnable participants run first. When every
// participant waits without a deadline and nothing can wake them the clock blocks (no spinning)
// and prints one diagnostic line to stderr after a few real seconds.
//
// Destroying the clock shuts down the global dispatch queue on it, forgets the main run loop if
// it runs on this clock, uninstalls it from Clock::current() and detaches the destroying thread.
// Every other participant must have ended (been joined) by then; otherwise the process aborts.
class VirtualClock final : public Clock {
public:
    // `wallTimeAtStart`: the wall time (seconds since 1970) that now() == 0 stands for.
    explicit VirtualClock(double wallTimeAtStart = kDefaultWallTimeAtStart);
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // Starts at 0.
    TimePoint now() const override;
    // wallTimeAtStart + now().
    double wallTime() const override;
    void sleepUntil(TimePoint deadline) override;
    // Nests: each attach needs a detach.
    void attachCurrentThread() override;
    void detachCurrentThread() override;

    bool isCurrentThreadAttached() const;
    std::size_t participantCount() const;
    // How many times the baton has passed from one participant thread to another: the run's
    // cross-thread hand-offs (a thread that waits and gets the baton back itself adds nothing).
    // The same inputs give the same count on every machine, so benchmarks and tests read it.
    std::uint64_t threadHandOffs() const;

    // 2026-01-05 09:00:00 UTC, a Monday morning.
    static constexpr double kDefaultWallTimeAtStart = 1767603600.0;

    class Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
