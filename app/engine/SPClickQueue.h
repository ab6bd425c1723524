#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/OperationQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

// The one serial queue on which every clicker posts its click and drag sequences, one at a time
// and in the order they were asked for: each sequence depends on the one added before it.
//
// A sequence hands work to the main thread and waits for it (performOnMain); the main thread
// therefore never waits for the queue while the queue can still need it. A clicker that goes
// away retires its owner token: its hand-offs and pauses give up at once, so its sequences end
// without the main thread (they still post what releases a pressed button).
class SPClickQueue {
public:
    using Owner = uint64_t;

    SPClickQueue();
    // Main thread, never from a sequence. Lets the remaining sequences end without the main
    // thread, then joins.
    ~SPClickQueue();
    SPClickQueue(const SPClickQueue&) = delete;
    SPClickQueue& operator=(const SPClickQueue&) = delete;

    // The queue the clickers share: made by the first clicker, kept while one holds it.
    static std::shared_ptr<SPClickQueue> shared();

    // A token for one clicker's sequences.
    Owner makeOwner();
    // Main thread: from now on the owner's hand-offs and pauses give up at once, the one it may
    // be waiting in included. Returns without waiting.
    void retire(Owner owner);
    bool isRetired(Owner owner) const;

    // Adds a sequence after every sequence added before it; returns at once.
    void enqueue(std::function<void()> sequence);
    // From a sequence: runs the block on the main thread and waits until it has run. False,
    // without running it, once the owner is retired.
    bool performOnMain(Owner owner, const std::function<void()>& block);
    // The same, then pauses `interval` from the moment the block ran, as one wait: a block run
    // on time (when the main thread was free for it) wakes nobody, and the sequence wakes by
    // itself when the pause ends, so the main thread delivers what the block posted before the
    // sequence runs again. True when the block ran and the pause ended; false once the owner is
    // retired, at once (the block may have run: let it say so).
    bool performOnMainThenPause(Owner owner, const std::function<void()>& block, platform::TimeInterval interval);
    // From a sequence: sleeps on the clock; false, at once, once the owner is retired.
    bool pause(Owner owner, platform::TimeInterval interval);

    // No sequence is waiting or running.
    bool isIdle() const;

private:
    struct HandOff;

    // Both hand-offs: `pauseAfter` 0 is none. True when the block ran.
    bool handOff(Owner owner, const std::function<void()>& block, platform::TimeInterval pauseAfter);

    mutable std::mutex mutex_;
    platform::Condition retiredCondition_;  // pauses wait on it
    std::set<Owner> retired_;
    Owner nextOwner_ = 1;
    std::shared_ptr<HandOff> waitingHandOff_;
    Owner waitingOwner_ = 0;
    std::shared_ptr<platform::Operation> lastOperation_;
    // Last: its workers are joined before the state above goes.
    platform::OperationQueue queue_{"SPClickQueue", 1};
};
