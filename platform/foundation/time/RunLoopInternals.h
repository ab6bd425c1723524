#pragma once

// Private to the run loop's files (RunLoop, RunLoopSource, RunLoopObserver, Timer): the one lock,
// the agenda every pending item waits on, and the classes' private state.

#include "platform/foundation/Mutex.h"
#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/RunLoop.h"

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

namespace platform {
namespace detail {

// One mutex guards every run loop, timer and source: under the virtual clock only one thread
// runs at a time anyway, and one lock keeps the cross-object updates (a timer moving within its
// loop, a source signalled into several loops) simple. Callbacks always run without it, and
// nothing that can run user code (a callback's destructor) runs while it is held.
Mutex& loopMutex();

// Orders every item scheduled on any loop: timers (added, moved, re-armed), blocks, signals.
inline std::uint64_t nextSequence GUARDED_BY(loopMutex()) = 0;

// Passes calling observers without the lock, on any loop, and the callbacks of observers
// invalidated meanwhile, which the last of those passes releases: until then one may be running.
inline int observerPassesInProgress GUARDED_BY(loopMutex()) = 0;
inline std::vector<std::shared_ptr<std::function<void()>>> retiredObserverCallbacks GUARDED_BY(loopMutex());

unsigned modeBits(RunLoopMode mode);

// A NaN date stands for now.
TimePoint sanitized(TimePoint when, Clock& clock);

struct AgendaKey {
    TimePoint due;
    std::uint64_t seq;
    auto operator<=>(const AgendaKey&) const = default;
};

// One pending item of a loop: a block, a timer's next fire or a source's signal.
struct AgendaItem {
    std::function<void()> block;
    std::shared_ptr<Timer> timer;
    std::shared_ptr<RunLoopSource> source;
};

// Items in (due, seq) order: a loop's pending items, and the nodes of its timers that wait off
// the agenda (disarmed, or firing), so that arming them again allocates nothing.
using Agenda = std::map<AgendaKey, AgendaItem>;

// Stuff taken out of the loops under the lock and destroyed after it is released.
struct Trash {
    std::vector<std::function<void()>> blocks;
    std::vector<std::shared_ptr<Timer::Callback>> callbacks;
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<RunLoopSource>> sources;
    std::vector<std::shared_ptr<RunLoopObserver>> observers;
    std::vector<std::shared_ptr<std::function<void()>>> observerCallbacks;
};

// Where a timer stands, and so where its node is: an armed timer's is on its loop's agenda, a
// disarmed or firing one's waits parked beside it (so that arming it again allocates nothing),
// an unarmed or invalid one has none.
enum class TimerState {
    Unarmed,         // made, not yet on a loop
    Armed,           // on its loop's agenda, due at its fire date
    Disarmed,        // taken off the agenda by disarm(); fires again once armed
    Firing,          // its callback runs; re-armed (repeating) or retired after it
    FiringMoved,     // moved by setFireDate during its callback: armed, but not re-entered
    FiringDisarmed,  // disarmed during its callback: stays off the agenda after it
    Invalid,         // ended; its callback released
};

}  // namespace detail

class Timer::Impl {
public:
    using State = detail::TimerState;

    Clock* clock = nullptr;
    TimePoint madeAt = 0;  // on `clock`
    TimePoint fireDate = 0;
    TimeInterval interval = 0;
    bool repeats = false;
    State state = State::Unarmed;
    std::shared_ptr<Callback> callback;
    RunLoop::Impl* loop = nullptr;
    unsigned modes = 0;
    detail::AgendaKey key{};  // of its node, on the agenda or parked

    std::atomic<bool> ended{false};  // state is Invalid, for isValid() without the lock

    bool isValid() const { return state != State::Invalid; }
    void end() {
        state = State::Invalid;
        ended.store(true, std::memory_order_release);
    }
    bool isFiring() const {
        return state == State::Firing || state == State::FiringMoved || state == State::FiringDisarmed;
    }
    bool isOnAgenda() const { return state == State::Armed || state == State::FiringMoved; }
    bool isParked() const {
        return state == State::Disarmed || state == State::Firing || state == State::FiringDisarmed;
    }
    // The callback has returned (or thrown): a timer it moved stays armed, any other stays off
    // the agenda until armed again.
    void endFiring() {
        if (state == State::FiringMoved) state = State::Armed;
        else if (state == State::Firing || state == State::FiringDisarmed) state = State::Disarmed;
    }
    // A repeating timer's next fire after the one it fired for, skipping the fires missed
    // meanwhile: always later than `now`.
    TimePoint nextRepeatAfter(TimePoint firedFor, TimePoint now) const;
};

class RunLoopSource::Impl {
public:
    struct Registration {
        RunLoop::Impl* loop;
        unsigned modes;
        bool inAgenda;
        detail::AgendaKey key;
    };
    std::function<void()> perform;
    bool valid = true;
    bool signalled = false;
    std::vector<Registration> registrations;

    Registration* registrationFor(const RunLoop::Impl* loop) {
        for (Registration& r : registrations)
            if (r.loop == loop) return &r;
        return nullptr;
    }
};

class RunLoopObserver::Impl {
public:
    // Released by invalidate(), or, while passes are calling observers without the lock, by the
    // last of them.
    std::shared_ptr<std::function<void()>> callback;
    // Written under the loop lock; read without it by schedule().
    std::atomic<RunLoop::Impl*> loop{nullptr};
    bool valid = true;
    bool onlyWhenScheduled = false;
    std::atomic<bool> scheduled{false};
    std::uint64_t calledInNotification = 0;  // under the loop lock: the loop's notification that last called it
};

class RunLoop::Impl {
public:
    using Item = detail::AgendaItem;
    using Agenda = detail::Agenda;
    using Trash = detail::Trash;
    struct Frame {
        RunLoopMode mode;
        bool stopRequested = false;
    };

    Impl() : clock(Clock::current()), wake(clock), owner(std::this_thread::get_id()) {}
    ~Impl();

    Clock& clock;
    Condition wake;  // the loop's thread idles on it; guarded by loopMutex()
    const std::thread::id owner;
    Agenda agenda GUARDED_BY(detail::loopMutex());  // every pending timer fire, block and signal, in order
    Agenda parked
        GUARDED_BY(detail::loopMutex());  // the nodes of this loop's timers off the agenda, each holding its timer
    std::map<RunLoopSource::Impl*, std::shared_ptr<RunLoopSource>> sources GUARDED_BY(detail::loopMutex());
    std::vector<Frame*> frames GUARDED_BY(detail::loopMutex());  // runs in progress, innermost last
    struct ObserverEntry {
        std::shared_ptr<RunLoopObserver> observer;
        unsigned modes;  // 0: removed, dropped once no pass is calling observers
    };
    std::vector<ObserverEntry> observers GUARDED_BY(detail::loopMutex());  // in the order added
    int notifyingObservers GUARDED_BY(detail::loopMutex()) = 0;            // passes calling observers (runs nest)
    std::uint64_t notifications GUARDED_BY(detail::loopMutex()) = 0;       // passes that called observers, ever
    std::atomic<bool> observersScheduled{false};                           // some observer asked for a call
    // Counts removals and invalidations of observers, made under the lock: a pass calling
    // observers without the lock looks again (under it) only when this moved.
    std::atomic<std::uint64_t> observerChanges{0};

    detail::AgendaKey keyAt(TimePoint due) REQUIRES(detail::loopMutex()) { return {due, detail::nextSequence++}; }
    // Arms the timer at its fire date, in the node it has on this loop when it has one; the
    // caller sets the timer's state.
    void insertTimerLocked(const std::shared_ptr<Timer>& timer) REQUIRES(detail::loopMutex());
    // Moves an armed timer's node from the agenda to the parked ones.
    void parkTimerLocked(Timer::Impl& timer) REQUIRES(detail::loopMutex());
    // Takes the timer off this loop, node and all; returns the loop's reference to it, for the
    // caller to release once the lock is released.
    std::shared_ptr<Timer> removeTimerLocked(Timer::Impl& timer) REQUIRES(detail::loopMutex());
    Agenda::node_type takeTimerNodeLocked(Timer::Impl& timer) REQUIRES(detail::loopMutex());
    void insertSignalLocked(RunLoopSource::Impl::Registration& registration,
                            const std::shared_ptr<RunLoopSource>& source) REQUIRES(detail::loopMutex());
    void removeRegistrationLocked(RunLoopSource::Impl& source, Trash& trash) REQUIRES(detail::loopMutex());
    ObserverEntry* observerEntryLocked(const RunLoopObserver::Impl& observer) REQUIRES(detail::loopMutex());
    void dropRemovedObserversLocked(Trash& trash) REQUIRES(detail::loopMutex());
    // The end of a pass: observers of every pass when it handled something, scheduled ones
    // when they asked.
    void endPassLocked(MutexLock& lock, unsigned mode, bool handledSomething) REQUIRES(detail::loopMutex());

    bool matches(const Item& item, unsigned mode) const;
    int passLocked(MutexLock& lock, Frame& frame) REQUIRES(detail::loopMutex());
    TimePoint nextDueLocked(unsigned mode) const REQUIRES(detail::loopMutex());
    void idleLocked(MutexLock& lock, unsigned mode, TimePoint deadline) REQUIRES(detail::loopMutex());
    void checkRun(RunLoopMode mode) const;
    // Wakes the loop's thread for what was just added; on that thread itself there is nobody to
    // wake (it looks at its agenda before it waits again).
    void wakeLocked() REQUIRES(detail::loopMutex()) {
        if (std::this_thread::get_id() != owner) wake.notifyOne();
    }

private:
    // Observers due at the end of a pass, taken under the lock and called without it.
    struct ObserverCall {
        RunLoopObserver::Impl* observer;
        std::size_t entry;  // in `observers`, which only grows while a pass calls them
        std::function<void()>* callback;
    };
    struct ObserverCalls {
        std::array<ObserverCall, 8> calls;
        std::size_t count = 0;
        std::uint64_t changes = 0;  // observerChanges when they were taken
    };
    // The next observers of this notification to call, in the order they were added: those asked
    // for, and, after a pass that handled something, those of every pass; none called in it yet.
    void collectObserverCallsLocked(unsigned mode, bool handledSomething, std::uint64_t notification,
                                    ObserverCalls& calls) REQUIRES(detail::loopMutex());
    bool stillObservesLocked(const ObserverCall& call, unsigned mode) const REQUIRES(detail::loopMutex());

    // These let the lock go around each callback through `lock`, which the analysis cannot
    // follow into a function: their callers are checked, their bodies are not.
    void notifyObserversLocked(MutexLock& lock, unsigned mode, bool handledSomething)
        REQUIRES(detail::loopMutex()) NO_THREAD_SAFETY_ANALYSIS;
    // Calls them with `lock` released, taking it again only to look at an observer once the
    // observers changed; returns with it released.
    void callObservers(MutexLock& lock, const ObserverCalls& calls, unsigned mode,
                       bool handledSomething) NO_THREAD_SAFETY_ANALYSIS;
    // Handles one due item of the agenda, by its kind.
    void handleLocked(MutexLock& lock, Agenda::iterator it) REQUIRES(detail::loopMutex()) NO_THREAD_SAFETY_ANALYSIS;
    void fireTimerLocked(MutexLock& lock, Agenda::iterator it) REQUIRES(detail::loopMutex()) NO_THREAD_SAFETY_ANALYSIS;
    void performSourceLocked(MutexLock& lock, Agenda::iterator it)
        REQUIRES(detail::loopMutex()) NO_THREAD_SAFETY_ANALYSIS;
    void runBlockLocked(MutexLock& lock, Agenda::iterator it) REQUIRES(detail::loopMutex()) NO_THREAD_SAFETY_ANALYSIS;
    // After a timer's callback: re-arms a repeating timer or retires a one-shot one, unless the
    // callback moved, disarmed or ended it. Returns what to release once the lock is let go.
    std::shared_ptr<Timer> settleFiredTimerLocked(const std::shared_ptr<Timer>& timer, TimePoint firedFor,
                                                  std::shared_ptr<Timer::Callback>& released)
        REQUIRES(detail::loopMutex());
};

}  // namespace platform
