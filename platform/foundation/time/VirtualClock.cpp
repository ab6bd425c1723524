#include "platform/foundation/time/VirtualClock.h"

#include "platform/foundation/time/TimeInternals.h"
#include "platform/foundation/time/VirtualClockImpl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::atomic<std::uint64_t> nextClockId{1};

// The clocks the calling thread participates in (usually one).
struct Membership {
    std::uint64_t clockId;
    VirtualClock::Impl::Participant* participant;
};
thread_local std::vector<Membership> memberships;

// How long a participant waits in real time before it looks for a stall to report.
constexpr auto kStallCheck = std::chrono::seconds(3);

}  // namespace

// ---- VirtualClock ------------------------------------------------------------------------------

VirtualClock::VirtualClock(double wallTimeAtStart) : impl_(std::make_unique<Impl>(*this, wallTimeAtStart)) {
    impl_->attachCurrentThread();
}

VirtualClock::~VirtualClock() {
    detail::shutDownGlobalQueueOn(*this);
    detail::forgetRunLoopsOn(*this);
    // So that Clock::current() never names a destroyed clock.
    Clock::slot().withdraw(*this);
    impl_->shutDown();
}

TimePoint VirtualClock::now() const { return impl_->now(); }
double VirtualClock::wallTime() const { return impl_->wallTimeAtStart() + impl_->now(); }
void VirtualClock::sleepUntil(TimePoint deadline) { impl_->wait(nullptr, nullptr, deadline); }
void VirtualClock::attachCurrentThread() { impl_->attachCurrentThread(); }
void VirtualClock::detachCurrentThread() { impl_->detachCurrentThread(); }
bool VirtualClock::isCurrentThreadAttached() const { return impl_->isCurrentThreadAttached(); }
std::size_t VirtualClock::participantCount() const { return impl_->participantCount(); }
std::uint64_t VirtualClock::threadHandOffs() const { return impl_->threadHandOffs(); }

// ---- Impl: membership --------------------------------------------------------------------------

VirtualClock::Impl::Impl(VirtualClock&, double wallTimeAtStart)
    : id_(nextClockId.fetch_add(1)), wallTimeAtStart_(wallTimeAtStart) {}

VirtualClock::Impl::~Impl() = default;

VirtualClock::Impl::Participant* VirtualClock::Impl::self() const {
    for (const Membership& m : memberships)
        if (m.clockId == id_) return m.participant;
    return nullptr;
}

void VirtualClock::Impl::setSelf(Participant* participant) { memberships.push_back({id_, participant}); }

void VirtualClock::Impl::clearSelf() {
    std::erase_if(memberships, [this](const Membership& m) { return m.clockId == id_; });
}

VirtualClock::Impl::Participant* VirtualClock::Impl::addParticipantLocked(std::string name) {
    auto owned = std::make_unique<Participant>();
    Participant* participant = owned.get();
    participant->name = name.empty() ? "thread#" + std::to_string(++unnamedCount_) : std::move(name);
    participants_.emplace(participant, std::move(owned));
    return participant;
}

void VirtualClock::Impl::removeParticipantLocked(Participant* participant) {
    if (holder_ == participant) holder_ = nullptr;
    if (lastHolder_ == participant) lastHolder_ = nullptr;
    std::erase(runnable_, participant);
    participants_.erase(participant);
    scheduleLocked();
}

void VirtualClock::Impl::attachCurrentThread() {
    MutexLock lock(m_);
    if (Participant* participant = self()) {
        ++participant->attachCount;
        return;
    }
    Participant* participant = addParticipantLocked(participants_.empty() ? "main" : "");
    setSelf(participant);
    runnable_.push_back(participant);
    scheduleLocked();
    awaitBatonLocked(lock, participant);
}

void VirtualClock::Impl::detachCurrentThread() {
    MutexLock lock(m_);
    Participant* participant = self();
    if (!participant) return;
    if (--participant->attachCount > 0) return;
    clearSelf();
    removeParticipantLocked(participant);
}

bool VirtualClock::Impl::isCurrentThreadAttached() const { return self() != nullptr; }

std::size_t VirtualClock::Impl::participantCount() const {
    MutexLock lock(m_);
    return participants_.size();
}

VirtualClock::Impl::Participant* VirtualClock::Impl::registerThread(std::string name) {
    MutexLock lock(m_);
    Participant* participant = addParticipantLocked(std::move(name));
    runnable_.push_back(participant);
    scheduleLocked();  // hands it the baton at once when nobody holds it (a foreign creator)
    return participant;
}

void VirtualClock::Impl::enterThread(Participant* participant) {
    setSelf(participant);
    MutexLock lock(m_);
    awaitBatonLocked(lock, participant);
}

void VirtualClock::Impl::exitThread(Participant* participant) {
    MutexLock lock(m_);
    clearSelf();
    removeParticipantLocked(participant);
}

void VirtualClock::Impl::abandonThread(Participant* participant) {
    MutexLock lock(m_);
    removeParticipantLocked(participant);
}

void VirtualClock::Impl::shutDown() {
    MutexLock lock(m_);
    if (Participant* participant = self()) {
        clearSelf();
        removeParticipantLocked(participant);
    }
    if (!participants_.empty()) {
        std::string names;
        for (const auto& [raw, owned] : participants_) names += " " + owned->name;
        std::fprintf(stderr, "platform::VirtualClock destroyed while threads still take part:%s\n", names.c_str());
        std::abort();
    }
}

void VirtualClock::Impl::fail(const char* what) const {
    std::fprintf(stderr, "platform::VirtualClock: %s\n", what);
    std::abort();
}

// ---- Impl: the baton ---------------------------------------------------------------------------

void VirtualClock::Impl::releaseBatonLocked(Participant* participant) {
    if (holder_ != participant) fail("a participant waited without holding the baton");
    holder_ = nullptr;
    scheduleLocked();
}

void VirtualClock::Impl::awaitBatonLocked(MutexLock& lock, Participant* participant) {
    while (participant->state != Participant::State::Running) {
        if (participant->cv.wait_for(lock.native(), kStallCheck) == std::cv_status::timeout) reportStallLocked();
    }
}

void VirtualClock::Impl::scheduleLocked() {
    if (holder_) return;
    if (runnable_.empty()) advanceTimeLocked();
    if (runnable_.empty()) return;  // every participant waits for a notice: stay idle
    Participant* next = runnable_.front();
    runnable_.pop_front();
    next->state = Participant::State::Running;
    holder_ = next;
    ++handOffs_;
    if (next != lastHolder_) threadHandOffs_.fetch_add(1, std::memory_order_relaxed);
    lastHolder_ = next;
    next->cv.notify_one();
}

void VirtualClock::Impl::advanceTimeLocked() {
    // The participants' deadlines move time, and foreign deadlines are met on the way. With no
    // participant deadline at all, nothing else could ever come: the earliest foreign deadline
    // moves time, or a foreign timed wait would never time out.
    const std::map<Key, Waiter*>& driving = timed_.empty() ? foreignTimed_ : timed_;
    if (driving.empty()) return;
    TimePoint earliest = driving.begin()->first.first;
    if (earliest > now()) now_.store(earliest, std::memory_order_release);
    while (!timed_.empty() && timed_.begin()->first.first <= now()) resolveLocked(timed_.begin()->second, true);
    while (!foreignTimed_.empty() && foreignTimed_.begin()->first.first <= now())
        resolveLocked(foreignTimed_.begin()->second, true);
}

void VirtualClock::Impl::resolveLocked(Waiter* waiter, bool timedOut) {
    waiter->resolved = true;
    waiter->timedOut = timedOut;
    if (waiter->list) {
        waiter->list->waiters.erase(waiter->position);
        waiter->list = nullptr;
    }
    if (waiter->timed) {
        (waiter->participant ? timed_ : foreignTimed_).erase({waiter->deadline, waiter->seq});
        waiter->timed = false;
    }
    if (Participant* participant = waiter->participant) {
        participant->state = Participant::State::Runnable;
        runnable_.push_back(participant);
    } else {
        waiter->foreignCv.notify_one();
    }
}

void VirtualClock::Impl::reportStallLocked() {
    if (holder_ || !runnable_.empty() || !timed_.empty()) return;
    if (stallReportedAt_ == handOffs_) return;
    stallReportedAt_ = handOffs_;
    std::string names;
    for (const auto& [raw, owned] : participants_) names += " " + owned->name;
    std::fprintf(stderr,
                 "platform::VirtualClock: at t=%.6f s every participant waits with no deadline; only a "
                 "foreign thread can wake them now (deadlock?):%s\n",
                 now(), names.c_str());
}

// ---- Impl: waiting and notifying ---------------------------------------------------------------

bool VirtualClock::Impl::wait(WaitList* list, std::unique_lock<std::mutex>* user, TimePoint deadline) {
    if (std::isnan(deadline)) deadline = -kDistantFuture;
    MutexLock lock(m_);
    Participant* participant = self();

    if (deadline <= now()) {
        // Already due: yield to the runnable participants, then report the time-out.
        if (user) user->unlock();
        if (participant) {
            participant->state = Participant::State::Runnable;
            runnable_.push_back(participant);
            releaseBatonLocked(participant);
            awaitBatonLocked(lock, participant);
        }
        lock.unlock();
        if (user) user->lock();
        return false;
    }

    Waiter waiter;
    waiter.participant = participant;
    waiter.deadline = deadline;
    waiter.seq = nextWaitSeq_++;
    if (list) {
        waiter.list = list;
        waiter.position = list->waiters.insert(list->waiters.end(), &waiter);
    }
    if (deadline < kDistantFuture) {
        (participant ? timed_ : foreignTimed_).emplace(Key{deadline, waiter.seq}, &waiter);
        waiter.timed = true;
    }
    if (user) user->unlock();

    if (participant) {
        participant->state = Participant::State::Waiting;
        releaseBatonLocked(participant);
        awaitBatonLocked(lock, participant);
        if (!waiter.resolved) fail("a participant got the baton back while still waiting");
    } else {
        // Every participant may be idle already: then this deadline is the next thing to come.
        if (waiter.timed) scheduleLocked();
        while (!waiter.resolved) waiter.foreignCv.wait(lock.native());
    }
    bool notified = !waiter.timedOut;
    lock.unlock();
    if (user) user->lock();
    return notified;
}

void VirtualClock::Impl::notify(WaitList& list, bool all) {
    MutexLock lock(m_);
    if (list.waiters.empty()) return;
    do {
        resolveLocked(list.waiters.front(), false);
    } while (all && !list.waiters.empty());
    scheduleLocked();  // a foreign notifier with the baton free: the woken one takes it
}

}  // namespace platform
