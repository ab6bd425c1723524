#pragma once

#include "platform/foundation/Clock.h"

#include <functional>
#include <memory>

namespace platform {

class Timer;
class RunLoopSource;

// Run-loop modes. Common is not a mode a loop runs in but the set of the three: a timer or
// source added in Common fires in each of them.
enum class RunLoopMode { Default, EventTracking, Modal, Common };

const char* runLoopModeName(RunLoopMode mode);

// A thread's run loop: timers and sources added per mode, and blocks performed on it (the main
// queue's blocks run in every mode). Runs nest: a menu runs the main loop in EventTracking and an
// alert in Modal inside an outer Default run.
class RunLoop {
public:
    enum class RunResult { Finished, Stopped, TimedOut, HandledSource };

    // The main run loop, bound to the first thread that asks for it (the program's main thread).
    static RunLoop& main();
    // The calling thread's run loop, made on first use.
    static RunLoop& current();
    // Forgets the main run loop and its timers, sources and blocks, so that the next session of
    // a test process starts clean. Only between sessions, with no run in progress.
    static void resetMain();

    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode);
    void addSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode);
    void removeSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode);

    // Queues a block on this loop; thread-safe. Blocks run in every mode, first in first out.
    void perform(std::function<void()> block);
    // Queues a block to run once the clock reaches `when`; blocks due at the same moment run in
    // the order they were queued. Runs in every mode.
    void performAt(TimePoint when, std::function<void()> block);

    // Runs the loop in `mode` until `deadline` or stop(); a nested call runs inside the current
    // one. Handles every due timer, block and signalled source of the mode, then waits on the
    // clock for the next.
    RunResult runUntil(TimePoint deadline, RunLoopMode mode = RunLoopMode::Default);
    RunResult runFor(TimeInterval interval, RunLoopMode mode = RunLoopMode::Default);
    // Handles what is due now in `mode`, waiting at most until `deadline` for something to
    // become due; returns after one pass.
    RunResult runOnce(RunLoopMode mode, TimePoint deadline);
    // Ends the innermost run in progress.
    void stop();

    // The mode of the innermost run in progress (Default when not running).
    RunLoopMode currentMode() const;
    bool isRunning() const;

    ~RunLoop();
    class Impl;
    Impl& impl() { return *impl_; }

private:
    RunLoop();
    std::unique_ptr<Impl> impl_;
};

// A source a run loop performs when it is signalled (an event tap's port, for instance).
class RunLoopSource : public std::enable_shared_from_this<RunLoopSource> {
public:
    explicit RunLoopSource(std::function<void()> perform);
    // Marks the source for performing and wakes the loops it is in; thread-safe.
    void signal();
    void invalidate();
    bool isValid() const;

    class Impl;
    Impl& impl() { return *impl_; }
    ~RunLoopSource();

private:
    std::unique_ptr<Impl> impl_;
};

// A timer on a run loop. One-shot timers invalidate themselves after firing; repeating ones are
// re-armed one interval after the fire date they fired for (skipping missed fires).
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // A timer firing `interval` seconds from now, not yet on any run loop.
    static std::shared_ptr<Timer> make(TimeInterval interval, bool repeats, Callback callback);
    // The same, scheduled on the current run loop in the default mode.
    static std::shared_ptr<Timer> scheduled(TimeInterval interval, bool repeats,
                                            Callback callback);

    bool isValid() const;
    // Stops the timer for good and releases its callback; may be called from its own callback.
    void invalidate();
    TimePoint fireDate() const;
    // Moves a pending timer; a date in the past fires at the next pass of its loop.
    void setFireDate(TimePoint date);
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
