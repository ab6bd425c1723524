#include "platform/foundation/time/Condition.h"

#include "platform/foundation/time/SystemClock.h"
#include "platform/foundation/time/VirtualClockImpl.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <stdexcept>

namespace platform {

class Condition::Impl {
public:
    virtual ~Impl() = default;
    // True when notified (or spuriously woken), false when the deadline passed.
    virtual bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) = 0;
    virtual void notify(bool all) = 0;
};

namespace {

// On a VirtualClock: the clock keeps the waiters and hands them the baton.
class VirtualCondition final : public Condition::Impl {
public:
    explicit VirtualCondition(VirtualClock::Impl& clock) : clock_(clock) {}
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) override {
        return clock_.wait(&list_, &lock, deadline);
    }
    void notify(bool all) override { clock_.notify(list_, all); }

private:
    VirtualClock::Impl& clock_;
    VirtualClock::Impl::WaitList list_;
};

// On any other clock: a std::condition_variable with deadlines on the steady clock.
class RealWaits {
public:
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline, Clock& clock) {
        if (std::isnan(deadline)) return false;
        if (deadline == kDistantFuture) {
            cv_.wait(lock);
            return true;
        }
        if (deadline <= clock.now()) return false;
        std::chrono::steady_clock::time_point until;
        if (auto* system = dynamic_cast<SystemClock*>(&clock)) {
            until = system->steadyTime(deadline);
        } else {
            double seconds = std::min(deadline - clock.now(), 1e9);
            until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(seconds));
        }
        return cv_.wait_until(lock, until) == std::cv_status::no_timeout;
    }
    void notify(bool all) {
        if (all) cv_.notify_all();
        else cv_.notify_one();
    }

private:
    std::condition_variable cv_;
};

class RealCondition final : public Condition::Impl {
public:
    explicit RealCondition(Clock& clock) : clock_(clock) {}
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) override {
        return waits_.waitUntil(lock, deadline, clock_);
    }
    void notify(bool all) override { waits_.notify(all); }

private:
    Clock& clock_;
    RealWaits waits_;
};

// Waits on the clock in force when the wait begins, not the one of the condition's making: a
// condition made before a session installed its virtual clock (or under an earlier one) still
// hands its waiters the baton, instead of blocking a participant that holds it.
class FollowingCondition final : public Condition::Impl {
public:
    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) override {
        Clock& clock = Clock::current();
        auto* virtualClock = dynamic_cast<VirtualClock*>(&clock);
        if (!virtualClock) return real_.waitUntil(lock, deadline, clock);
        VirtualClock::Impl& impl = virtualClock->impl();
        {
            std::lock_guard guard(mutex_);
            if (virtualWaiters_ > 0 && waitingOn_ != &impl)
                throw std::logic_error("a condition is waited on under two virtual clocks at once");
            waitingOn_ = &impl;
            ++virtualWaiters_;
        }
        const bool notified = impl.wait(&list_, &lock, deadline);
        std::lock_guard guard(mutex_);
        if (--virtualWaiters_ == 0) waitingOn_ = nullptr;
        return notified;
    }
    void notify(bool all) override {
        {
            std::lock_guard guard(mutex_);
            if (waitingOn_) waitingOn_->notify(list_, all);
        }
        real_.notify(all);
    }

private:
    std::mutex mutex_;                         // guards the two below
    VirtualClock::Impl* waitingOn_ = nullptr;  // the clock of the virtual waiters, while there are any
    int virtualWaiters_ = 0;
    VirtualClock::Impl::WaitList list_;
    RealWaits real_;
};

std::unique_ptr<Condition::Impl> makeCondition(Clock& clock) {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&clock))
        return std::make_unique<VirtualCondition>(virtualClock->impl());
    return std::make_unique<RealCondition>(clock);
}

}  // namespace

Condition::Condition() : impl_(std::make_unique<FollowingCondition>()) {}
Condition::Condition(Clock& clock) : impl_(makeCondition(clock)) {}
Condition::~Condition() = default;

void Condition::wait(std::unique_lock<std::mutex>& lock) { impl_->waitUntil(lock, kDistantFuture); }
bool Condition::waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) {
    return impl_->waitUntil(lock, deadline);
}
void Condition::notifyOne() { impl_->notify(false); }
void Condition::notifyAll() { impl_->notify(true); }

}  // namespace platform
