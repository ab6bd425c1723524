#include "app/engine/SPClickQueue.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"

#include <exception>

// One hand-off to the main thread. Shared with the block queued on the main run loop, which may
// run after the waiting sequence gave up (and after the queue is gone): it then does nothing.
struct SPClickQueue::HandOff {
    std::mutex mutex;
    platform::Condition done;
    std::function<void()> block;
    bool finished = false;
    bool abandoned = false;
    std::exception_ptr error;
    // The pause after the block, when the block ran, and when the waiting sequence wakes by
    // itself (kDistantFuture: only a notice wakes it).
    platform::TimeInterval pause = 0;
    platform::TimePoint ranAt = 0;
    platform::TimePoint wakeAt = platform::kDistantFuture;

    // Main thread, once the block has run: wakes the sequence unless its own timed wait ends
    // with the pause anyway (waking it now would only put it to sleep again).
    void finish(std::exception_ptr blockError) {
        std::lock_guard lock(mutex);
        error = blockError;
        finished = true;
        ranAt = platform::Clock::current().now();
        if (error || wakeAt != ranAt + pause) done.notifyAll();
    }
    // The sequence, with `lock` held: true once the block ran and its pause ended, or the
    // hand-off was given up.
    bool overLocked(platform::Clock& clock) {
        if (abandoned || error) return true;
        if (!finished) return false;
        const platform::TimePoint end = ranAt + pause;
        if (!(clock.now() < end)) return true;
        wakeAt = end;  // the block ran late: sleep out the rest of the pause
        return false;
    }
};

SPClickQueue::SPClickQueue() = default;

SPClickQueue::~SPClickQueue() {
    Owner owners;
    {
        std::lock_guard lock(mutex_);
        owners = nextOwner_;
    }
    for (Owner owner = 1; owner < owners; ++owner) retire(owner);
    // Every sequence left ends without the main thread: waiting for them cannot deadlock, and
    // none is dropped, so a queued release is still posted.
    queue_.waitUntilAllOperationsAreFinished();
}

std::shared_ptr<SPClickQueue> SPClickQueue::shared() {
    static std::mutex mutex;
    static std::weak_ptr<SPClickQueue> current;
    std::lock_guard lock(mutex);
    std::shared_ptr<SPClickQueue> queue = current.lock();
    if (!queue) {
        queue = std::make_shared<SPClickQueue>();
        current = queue;
    }
    return queue;
}

SPClickQueue::Owner SPClickQueue::makeOwner() {
    std::lock_guard lock(mutex_);
    return nextOwner_++;
}

void SPClickQueue::retire(Owner owner) {
    std::shared_ptr<HandOff> abandoned;
    {
        std::lock_guard lock(mutex_);
        retired_.insert(owner);
        if (waitingOwner_ == owner) abandoned = waitingHandOff_;
        retiredCondition_.notifyAll();
    }
    if (!abandoned) return;
    std::lock_guard lock(abandoned->mutex);
    abandoned->abandoned = true;
    abandoned->block = nullptr;
    abandoned->done.notifyAll();
}

bool SPClickQueue::isRetired(Owner owner) const {
    std::lock_guard lock(mutex_);
    return retired_.count(owner) > 0;
}

void SPClickQueue::enqueue(std::function<void()> sequence) {
    auto operation = platform::Operation::block(std::move(sequence));
    {
        std::lock_guard lock(mutex_);
        // Only an unfinished predecessor is linked, so finished sequences are not kept alive.
        if (lastOperation_ && !lastOperation_->isFinished()) operation->addDependency(lastOperation_);
        lastOperation_ = operation;
    }
    queue_.addOperation(operation);
}

bool SPClickQueue::performOnMain(Owner owner, const std::function<void()>& block) { return handOff(owner, block, 0); }

bool SPClickQueue::performOnMainThenPause(Owner owner, const std::function<void()>& block,
                                          platform::TimeInterval interval) {
    return handOff(owner, block, interval > 0 ? interval : 0) && !isRetired(owner);
}

bool SPClickQueue::handOff(Owner owner, const std::function<void()>& block, platform::TimeInterval pauseAfter) {
    if (platform::Thread::isMainThread()) {  // waiting for our own loop would never end
        if (isRetired(owner)) return false;
        block();
        return pauseAfter == 0 || pause(owner, pauseAfter);
    }
    platform::Clock& clock = platform::Clock::current();
    auto handOff = std::make_shared<HandOff>();
    handOff->block = block;
    handOff->pause = pauseAfter;
    // A block run at once (the main thread free for it) ends the pause exactly then.
    if (pauseAfter > 0) handOff->wakeAt = clock.now() + pauseAfter;
    {
        std::lock_guard lock(mutex_);
        if (retired_.count(owner)) return false;
        waitingHandOff_ = handOff;
        waitingOwner_ = owner;
    }
    platform::RunLoop::main().perform([handOff] {
        std::function<void()> run;
        {
            std::lock_guard lock(handOff->mutex);
            if (handOff->abandoned) return;
            run = std::move(handOff->block);
        }
        std::exception_ptr error;
        try {
            run();
        } catch (...) {
            error = std::current_exception();
        }
        handOff->finish(error);
    });
    bool finished;
    std::exception_ptr error;
    {
        std::unique_lock lock(handOff->mutex);
        while (!handOff->overLocked(clock)) {
            if (handOff->wakeAt == platform::kDistantFuture) {
                handOff->done.wait(lock);
            } else if (!handOff->done.waitUntil(lock, handOff->wakeAt) && !handOff->finished) {
                // The block is late: its notice wakes the sequence.
                handOff->wakeAt = platform::kDistantFuture;
            }
        }
        finished = handOff->finished;
        error = handOff->error;
    }
    {
        std::lock_guard lock(mutex_);
        waitingHandOff_.reset();
        waitingOwner_ = 0;
    }
    if (error) std::rethrow_exception(error);
    return finished;
}

bool SPClickQueue::pause(Owner owner, platform::TimeInterval interval) {
    const platform::TimePoint deadline = platform::Clock::current().now() + interval;
    std::unique_lock lock(mutex_);
    return !retiredCondition_.waitUntil(lock, deadline, [&] { return retired_.count(owner) > 0; });
}

bool SPClickQueue::isIdle() const { return queue_.operationCount() == 0; }
