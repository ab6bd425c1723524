#include "platform/foundation/CoalescedSaver.h"

#include <algorithm>

namespace platform {

CoalescedSaver::CoalescedSaver(std::string threadName, std::function<bool()> save, Timing timing)
    : save_(std::move(save)),
      timing_(timing),
      clock_(Clock::current()),
      changed_(clock_),
      thread_(std::move(threadName), [this] { run(); }) {}

CoalescedSaver::~CoalescedSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notifyAll();
    }
    thread_.join();
}

void CoalescedSaver::markChanged() {
    std::lock_guard lock(mutex_);
    const TimePoint now = clock_.now();
    lastChange_ = now;
    if (dirty_) return;  // the saver already waits for the burst to end
    dirty_ = true;
    firstChange_ = now;
    changed_.notifyAll();
}

bool CoalescedSaver::saveNow() {
    std::unique_lock lock(mutex_);
    const uint64_t ticket = ++requested_;
    changed_.notifyAll();
    changed_.wait(lock, [&] { return served_ >= ticket; });
    return lastAnswer_;
}

TimePoint CoalescedSaver::deadlineLocked() const {
    return std::min(lastChange_ + timing_.quiet, firstChange_ + timing_.longest);
}

void CoalescedSaver::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool asked = requested_ > served_;
        if (!asked && !dirty_) {
            if (stopping_) return;
            changed_.wait(lock);
            continue;
        }
        // Each wake-up looks again: later changes may have moved the deadline on.
        if (!asked && !stopping_ && clock_.now() < deadlineLocked()) {
            changed_.waitUntil(lock, deadlineLocked());
            continue;
        }
        const uint64_t serving = requested_;
        dirty_ = false;
        lock.unlock();
        const bool answer = save_();
        lock.lock();
        served_ = serving;
        lastAnswer_ = answer;
        changed_.notifyAll();
    }
}

}  // namespace platform
