#pragma once

#include "platform/foundation/time/Clock.h"

#include <functional>
#include <memory>

namespace platform {

class Timer;
class RunLoopSource;
class RunLoopObserver;

// Run-loop modes. Common is not a mode a loop runs in but the set of the three: a timer or
// source added in Common fires in each of them.
enum class RunLoopMode { Default, EventTracking, Modal, Common };

const char* runLoopModeName(RunLoopMode mode);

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

// Runs its callback at the end of every pass of its run loop that handled something (a timer, a
// block, a signalled source), in the modes it was added for, before the loop waits again: the
// place to do once what the pass's items asked for many times (following the pointer after a
// batch of moves). A pass that handled nothing (the loop only woke to wait on) calls nothing, so
// an observer costs no wake-up of its own. Observers run in the order they were added; one
// removed during a pass is not called afterwards. Thread-safe, like the loop.
//
// A scheduled observer (makeScheduled) is called only when asked: schedule() asks for one call
// at the end of the pass in progress, or, asked outside a pass, before the loop next waits. Asking
// takes no lock and allocates nothing, so that an event callback can leave its follow-up work to
// the end of the pass. schedule() works on any observer (one of every pass is then also called
// after a pass that handled nothing); call it on the loop's own thread.
class RunLoopObserver {
public:
    static std::shared_ptr<RunLoopObserver> make(std::function<void()> callback);
    static std::shared_ptr<RunLoopObserver> makeScheduled(std::function<void()> callback);

    // Asks for a call at the end of this pass of the observer's loop (in one of its modes); many
    // asks before it come to one call. An ask from the callback itself is for a later pass.
    void schedule();
    // Leaves its loop for good and releases the callback; may be called from the callback.
    void invalidate();
    bool isValid() const;

    class Impl;
    Impl& impl() { return *impl_; }
    ~RunLoopObserver();

private:
    RunLoopObserver();
    std::unique_ptr<Impl> impl_;
};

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
