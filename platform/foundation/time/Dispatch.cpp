#include "platform/foundation/time/Dispatch.h"

#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/OperationQueue.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"
#include "platform/foundation/time/TimeInternals.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

namespace platform::dispatch {

TimeInterval clampedDelay(TimeInterval delay) {
    if (std::isnan(delay) || delay < 0) return 0;
    if (delay > kMaxDelay) return kMaxDelay;
    // The original turns the delay into whole nanoseconds, truncating.
    return std::trunc(delay * 1e9) / 1e9;
}

void asyncMain(std::function<void()> block) { RunLoop::main().perform(std::move(block)); }

void afterMain(TimeInterval delay, std::function<void()> block) {
    RunLoop& main = RunLoop::main();
    main.performAt(main.clock().now() + clampedDelay(delay), std::move(block));
}

void syncMain(const std::function<void()>& block) {
    if (Thread::isMainThread()) {
        block();
        return;
    }
    struct Handoff {
        std::mutex mutex;
        Condition done;
        bool finished = false;
        std::exception_ptr error;
    };
    auto handoff = std::make_shared<Handoff>();
    RunLoop::main().perform([handoff, &block] {
        std::exception_ptr error;
        try {
            block();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(handoff->mutex);
        handoff->error = error;
        handoff->finished = true;
        handoff->done.notifyAll();
    });
    std::unique_lock lock(handoff->mutex);
    handoff->done.wait(lock, [&] { return handoff->finished; });
    if (handoff->error) std::rethrow_exception(handoff->error);
}

// The global queue: an OperationQueue of kGlobalWorkers threads per clock, made on first use.
// Its workers are participants of that clock; a dying VirtualClock shuts its queue down.
namespace {
std::mutex globalMutex;
std::map<Clock*, std::unique_ptr<OperationQueue>>& globalQueues() {
    static auto* queues = new std::map<Clock*, std::unique_ptr<OperationQueue>>();
    return *queues;  // never destroyed: the system clock's workers live until the process ends
}
}  // namespace

void asyncGlobal(std::function<void()> block) {
    OperationQueue* queue;
    {
        std::lock_guard lock(globalMutex);
        auto& slot = globalQueues()[&Clock::current()];
        if (!slot) slot = std::make_unique<OperationQueue>("global", kGlobalWorkers);
        queue = slot.get();
    }
    queue->addOperation(std::move(block));
}

}  // namespace platform::dispatch

namespace platform::detail {

void shutDownGlobalQueueOn(Clock& clock) {
    std::unique_ptr<OperationQueue> queue;
    {
        std::lock_guard lock(dispatch::globalMutex);
        auto& queues = dispatch::globalQueues();
        auto it = queues.find(&clock);
        if (it == queues.end()) return;
        queue = std::move(it->second);
        queues.erase(it);
    }
    queue.reset();  // cancels what has not started, waits for what runs, joins
}

}  // namespace platform::detail
