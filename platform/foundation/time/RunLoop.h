#pragma once

// The run loop, and with it the things that live on one: its modes, timers, sources and
// observers.
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoopMode.h"
#include "platform/foundation/time/RunLoopObserver.h"
#include "platform/foundation/time/RunLoopSource.h"
#include "platform/foundation/time/Timer.h"

#include <functional>
#include <memory>

namespace platform {

// A thread's run loop: timers and sources added per mode, and blocks performed on it (the main
// queue's blocks run in every mode). Runs nest: a menu runs the main loop in EventTracking and an
// alert in Modal inside an outer Default run.
//
// Order: every pending item (a timer's next fire, a block, a signalled source) has a due time
// and a sequence number, taken from one process-wide counter when it is scheduled (timer added,
// moved by setFireDate, re-armed; block queued; source signalled). A pass handles the items of
// the run's mode that are due, in (due time, sequence) order; items scheduled during the pass
// wait for the next pass, so a block that re-queues itself cannot starve the loop. A signalled
// source is due at the moment it was signalled. A timer never fires re-entrantly (inside its own
// callback, through a nested run).
//
// A loop lives on the clock current when it was made and idles through it (a Condition wait
// until the next due item of its mode or the run's deadline). Its methods are thread-safe; runs
// happen only on the loop's own thread. A platform::Thread's loop is destroyed when the thread
// ends; destroying a loop invalidates its timers and drops its blocks.
class RunLoop {
public:
    enum class RunResult { Finished, Stopped, TimedOut, HandledSource };

    // The main run loop, bound to the first thread that asks for it (the program's main thread);
    // when that thread already has a loop of its own, it becomes the main loop. Throws
    // std::logic_error when the main loop runs on another clock than Clock::current() (a session
    // that forgot resetMain()).
    static RunLoop& main();
    // The calling thread's run loop, made on first use.
    static RunLoop& current();
    // Forgets the main run loop and its timers, sources and blocks, so that the next session of
    // a test process starts clean; the next main() binds afresh. Only between sessions, with no
    // run in progress. A dying VirtualClock does this itself for a main loop on it.
    static void resetMain();

    // The clock the loop runs on.
    Clock& clock() const;

    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode);
    void addSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode);
    void removeSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode);
    // Observers run at the end of each pass of the modes they are added for (RunLoopObserver).
    void addObserver(const std::shared_ptr<RunLoopObserver>& observer, RunLoopMode mode);
    void removeObserver(const std::shared_ptr<RunLoopObserver>& observer, RunLoopMode mode);

    // Queues a block on this loop; thread-safe. Blocks run in every mode, first in first out.
    void perform(std::function<void()> block);
    // Queues a block to run once the clock reaches `when`; blocks due at the same moment run in
    // the order they were queued. Runs in every mode.
    void performAt(TimePoint when, std::function<void()> block);

    // Runs the loop in `mode` until `deadline` (TimedOut) or stop() (Stopped); a nested call runs
    // inside the current one. Handles every due timer, block and signalled source of the mode,
    // then waits on the clock for the next. `mode` must not be Common (std::invalid_argument);
    // only the loop's thread may run it (std::logic_error).
    RunResult runUntil(TimePoint deadline, RunLoopMode mode = RunLoopMode::Default);
    RunResult runFor(TimeInterval interval, RunLoopMode mode = RunLoopMode::Default);
    // Handles what is due now in `mode`, waiting at most until `deadline` for something to
    // become due; returns after the pass that handled something (HandledSource, for timers and
    // blocks too), at the deadline (TimedOut) or on stop() (Stopped). A deadline already passed
    // still yields to the other participants once. Finished is never returned: a loop can always
    // be given blocks, so it is never out of work.
    RunResult runOnce(RunLoopMode mode, TimePoint deadline);
    // Ends the innermost run in progress (thread-safe); nothing when the loop is not running.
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

}  // namespace platform
