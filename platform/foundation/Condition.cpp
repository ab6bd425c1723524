#include "platform/foundation/Condition.h"

#include "platform/foundation/SystemClock.h"
#include "platform/foundation/VirtualClockImpl.h"

#include <chrono>
#include <cmath>
#include <condition_variable>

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
class RealCondition final : public Condition::Impl {
public:
    explicit RealCondition(Clock& clock)
        : clock_(clock), system_(dynamic_cast<SystemClock*>(&clock)) {}

    bool waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) override {
        if (std::isnan(deadline)) return false;
        if (deadline == kDistantFuture) {
            cv_.wait(lock);
            return true;
        }
        if (deadline <= clock_.now()) return false;
        std::chrono::steady_clock::time_point until;
        if (system_) {
            until = system_->steadyTime(deadline);
        } else {
            double seconds = std::min(deadline - clock_.now(), 1e9);
            until = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(seconds));
        }
        return cv_.wait_until(lock, until) == std::cv_status::no_timeout;
    }
    void notify(bool all) override {
        if (all) cv_.notify_all();
        else cv_.notify_one();
    }

private:
    Clock& clock_;
    SystemClock* system_;
    std::condition_variable cv_;
};

std::unique_ptr<Condition::Impl> makeCondition(Clock& clock) {
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&clock))
        return std::make_unique<VirtualCondition>(virtualClock->impl());
    return std::make_unique<RealCondition>(clock);
}

}  // namespace

Condition::Condition() : Condition(Clock::current()) {}
Condition::Condition(Clock& clock) : impl_(makeCondition(clock)) {}
Condition::~Condition() = default;

void Condition::wait(std::unique_lock<std::mutex>& lock) { impl_->waitUntil(lock, kDistantFuture); }
bool Condition::waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline) {
    return impl_->waitUntil(lock, deadline);
}
void Condition::notifyOne() { impl_->notify(false); }
void Condition::notifyAll() { impl_->notify(true); }

}  // namespace platform
