#pragma once

// Private to platform/foundation: the machinery of VirtualClock, shared with Condition and Thread.

#include "platform/foundation/Mutex.h"
#include "platform/foundation/time/VirtualClock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

// The baton. One mutex (m_) guards everything here. A participant is Running (it holds the
// baton: exactly one at a time, or none), Runnable (queued for the baton, FIFO) or Waiting (on a
// Condition, a deadline, or both). A Running participant gives the baton up only inside one of
// the waits below; the baton then goes to the front of the runnable queue, or, when that is
// empty, time jumps to the earliest deadline of a waiting participant and every participant due
// then is made runnable in (deadline, order it began waiting) order.
class VirtualClock::Impl {
public:
    struct Waiter;

    struct Participant {
        enum class State { Running, Runnable, Waiting };
        std::string name;
        State state = State::Runnable;
        int attachCount = 1;
        std::condition_variable cv;  // signalled when the participant is given the baton
    };

    // The waiters of one Condition, in the order they began to wait; guarded by m_.
    struct WaitList {
        std::list<Waiter*> waiters;
    };

    Impl(VirtualClock& owner, double wallTimeAtStart);
    ~Impl();

    TimePoint now() const { return now_.load(std::memory_order_acquire); }
    double wallTimeAtStart() const { return wallTimeAtStart_; }

    // Waits on `list` (nullptr: a plain sleep) until notified or `deadline`; `user` (may be
    // nullptr) is released while waiting and re-acquired after. True when notified. A deadline
    // already reached yields the baton to the runnable participants and returns false.
    bool wait(WaitList* list, std::unique_lock<std::mutex>* user, TimePoint deadline);
    void notify(WaitList& list, bool all);

    void attachCurrentThread();
    void detachCurrentThread();
    bool isCurrentThreadAttached() const;
    std::size_t participantCount() const;
    std::uint64_t threadHandOffs() const { return threadHandOffs_.load(std::memory_order_relaxed); }

    // platform::Thread: the participant is registered runnable (queued for the baton) by the
    // creating thread before the OS thread starts; the new thread enters by waiting for the
    // baton, and its exit unregisters it and passes the baton on.
    Participant* registerThread(std::string name);
    void enterThread(Participant* participant);
    void exitThread(Participant* participant);
    // The OS thread could not be started.
    void abandonThread(Participant* participant);

    // On the destroying thread: detaches it; aborts if other participants remain.
    void shutDown();

private:
    using Key = std::pair<TimePoint, std::uint64_t>;  // (deadline, order it began waiting)

    Participant* self() const;
    void setSelf(Participant* participant);
    void clearSelf();
    Participant* addParticipantLocked(std::string name) REQUIRES(m_);
    void removeParticipantLocked(Participant* participant) REQUIRES(m_);
    void releaseBatonLocked(Participant* participant) REQUIRES(m_);
    void awaitBatonLocked(MutexLock& lock, Participant* participant) REQUIRES(m_);
    void scheduleLocked() REQUIRES(m_);
    void advanceTimeLocked() REQUIRES(m_);
    void resolveLocked(Waiter* waiter, bool timedOut) REQUIRES(m_);
    void reportStallLocked() REQUIRES(m_);
    [[noreturn]] void fail(const char* what) const;

    const std::uint64_t id_;
    const double wallTimeAtStart_;
    mutable Mutex m_;
    std::atomic<double> now_{0.0};
    Participant* holder_ GUARDED_BY(m_) = nullptr;
    std::deque<Participant*> runnable_ GUARDED_BY(m_);
    std::map<Key, Waiter*> timed_ GUARDED_BY(m_);         // participants waiting with a deadline
    std::map<Key, Waiter*> foreignTimed_ GUARDED_BY(m_);  // foreign threads waiting with a deadline
    std::unordered_map<Participant*, std::unique_ptr<Participant>> participants_ GUARDED_BY(m_);
    std::uint64_t nextWaitSeq_ GUARDED_BY(m_) = 0;
    std::uint64_t handOffs_ GUARDED_BY(m_) = 0;
    // The participant that held the baton last, and how often the baton went to another one
    // (read without the lock).
    const Participant* lastHolder_ GUARDED_BY(m_) = nullptr;
    std::atomic<std::uint64_t> threadHandOffs_{0};
    std::uint64_t stallReportedAt_ GUARDED_BY(m_) = ~std::uint64_t{0};
    std::uint64_t unnamedCount_ GUARDED_BY(m_) = 0;
};

struct VirtualClock::Impl::Waiter {
    Participant* participant = nullptr;  // nullptr: a foreign thread
    std::condition_variable foreignCv;   // a foreign thread blocks on this
    WaitList* list = nullptr;
    std::list<Waiter*>::iterator position;
    TimePoint deadline = kDistantFuture;
    std::uint64_t seq = 0;
    bool timed = false;
    bool resolved = false;
    bool timedOut = false;
};

}  // namespace platform
