#include "platform/foundation/time/OperationQueue.h"

#include "platform/foundation/Mutex.h"
#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Thread.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <stdexcept>

namespace platform {

// One mutex guards every operation and queue (the baton serialises participants anyway, and one
// lock keeps dependencies across queues simple). Bodies run without it.
namespace {
Mutex& operationMutex() {
    static Mutex mutex;
    return mutex;
}
}  // namespace

class Operation::Impl {
public:
    std::function<void()> body;
    std::vector<std::shared_ptr<Operation>> dependencies GUARDED_BY(operationMutex());
    std::vector<std::weak_ptr<Operation>> dependents GUARDED_BY(operationMutex());
    OperationQueue::Impl* queue GUARDED_BY(operationMutex()) = nullptr;  // while pending in a queue
    bool enqueued GUARDED_BY(operationMutex()) = false;
    bool cancelled GUARDED_BY(operationMutex()) = false;
    bool executing GUARDED_BY(operationMutex()) = false;
    bool finished GUARDED_BY(operationMutex()) = false;
    std::unique_ptr<Condition> finishedCond GUARDED_BY(operationMutex());  // made by the first waiter, on its clock

    bool isReadyLocked() const REQUIRES(operationMutex()) {
        if (cancelled) return true;  // a cancelled operation finishes without waiting for deps
        for (const auto& dependency : dependencies)
            if (!dependency->impl().finished) return false;
        return true;
    }
};

class OperationQueue::Impl {
public:
    Impl(std::string queueName, int concurrent)
        : name(std::move(queueName)), maxConcurrent(concurrent < 1 ? 4 : concurrent) {}

    const std::string name;
    const int maxConcurrent;
    Condition workCond;  // idle workers wait on it
    Condition doneCond;  // waitUntilAllOperationsAreFinished and the destructor wait on it
    std::deque<std::shared_ptr<Operation>> pending GUARDED_BY(operationMutex());  // in the order added
    std::vector<std::unique_ptr<Thread>> workers GUARDED_BY(operationMutex());
    int running GUARDED_BY(operationMutex()) = 0;
    bool shuttingDown GUARDED_BY(operationMutex()) = false;

    void workerLoop();
    std::shared_ptr<Operation> takeReadyLocked() REQUIRES(operationMutex());
    void spawnWorkerIfNeededLocked() REQUIRES(operationMutex());
};

namespace {

// Marks an operation finished and wakes whoever may wait for it.
void finishLocked(Operation& operation) REQUIRES(operationMutex()) {
    Operation::Impl& op = operation.impl();
    op.executing = false;
    op.finished = true;
    if (op.finishedCond) op.finishedCond->notifyAll();
    for (const auto& weak : op.dependents) {
        if (auto dependent = weak.lock(); dependent && dependent->impl().queue)
            dependent->impl().queue->workCond.notifyAll();
    }
}

}  // namespace

// ---- Operation ---------------------------------------------------------------------------------

Operation::Operation() : impl_(std::make_unique<Impl>()) {}
Operation::~Operation() = default;

std::shared_ptr<Operation> Operation::block(std::function<void()> body) {
    std::shared_ptr<Operation> operation(new Operation());
    operation->impl_->body = std::move(body);
    return operation;
}

void Operation::addDependency(const std::shared_ptr<Operation>& other) {
    if (!other || other.get() == this) return;
    MutexLock lock(operationMutex());
    if (impl_->executing || impl_->finished) return;
    impl_->dependencies.push_back(other);
    other->impl_->dependents.push_back(weak_from_this());
}

void Operation::cancel() {
    MutexLock lock(operationMutex());
    if (impl_->finished || impl_->cancelled) return;
    impl_->cancelled = true;
    if (impl_->queue) impl_->queue->workCond.notifyAll();  // it is ready now
}

bool Operation::isCancelled() const {
    MutexLock lock(operationMutex());
    return impl_->cancelled;
}

bool Operation::isExecuting() const {
    MutexLock lock(operationMutex());
    return impl_->executing;
}

bool Operation::isFinished() const {
    MutexLock lock(operationMutex());
    return impl_->finished;
}

void Operation::waitUntilFinished() {
    MutexLock lock(operationMutex());
    if (impl_->finished) return;
    if (!impl_->finishedCond) impl_->finishedCond = std::make_unique<Condition>();
    while (!impl_->finished) impl_->finishedCond->wait(lock.native());
}

// ---- OperationQueue ----------------------------------------------------------------------------

OperationQueue::OperationQueue(std::string name, int maxConcurrent)
    : impl_(std::make_unique<Impl>(std::move(name), maxConcurrent)) {}

OperationQueue::~OperationQueue() {
    std::deque<std::shared_ptr<Operation>> dropped;
    std::vector<std::unique_ptr<Thread>> workers;
    {
        MutexLock lock(operationMutex());
        impl_->shuttingDown = true;
        dropped.swap(impl_->pending);
        for (auto& operation : dropped) {
            operation->impl().cancelled = true;
            operation->impl().queue = nullptr;
            finishLocked(*operation);
        }
        impl_->workCond.notifyAll();
        while (impl_->running != 0) impl_->doneCond.wait(lock.native());
        workers.swap(impl_->workers);
    }
    workers.clear();  // joins: the idle workers have seen shuttingDown and end
    dropped.clear();
}

void OperationQueue::addOperation(const std::shared_ptr<Operation>& operation) {
    if (!operation) return;
    MutexLock lock(operationMutex());
    Operation::Impl& op = operation->impl();
    if (op.enqueued) throw std::invalid_argument("operation is already enqueued on a queue");
    op.enqueued = true;
    if (impl_->shuttingDown) {
        op.cancelled = true;
        finishLocked(*operation);
        return;
    }
    op.queue = impl_.get();
    impl_->pending.push_back(operation);
    impl_->spawnWorkerIfNeededLocked();
    impl_->workCond.notifyAll();
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void()> body) {
    auto operation = Operation::block(std::move(body));
    addOperation(operation);
    return operation;
}

void OperationQueue::cancelAllOperations() {
    MutexLock lock(operationMutex());
    for (auto& operation : impl_->pending) operation->impl().cancelled = true;
    impl_->workCond.notifyAll();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    MutexLock lock(operationMutex());
    while (!impl_->pending.empty() || impl_->running != 0) impl_->doneCond.wait(lock.native());
}

size_t OperationQueue::operationCount() const {
    MutexLock lock(operationMutex());
    return impl_->pending.size() + static_cast<size_t>(impl_->running);
}

const std::string& OperationQueue::name() const { return impl_->name; }

// A worker is needed when more operations wait than there are workers not running one.
void OperationQueue::Impl::spawnWorkerIfNeededLocked() {
    const auto available = workers.size() - static_cast<size_t>(running);
    if (pending.size() <= available || workers.size() >= static_cast<size_t>(maxConcurrent)) return;
    const std::string workerName = name + "." + std::to_string(workers.size() + 1);
    workers.push_back(std::make_unique<Thread>(workerName, [this] { workerLoop(); }));
}

std::shared_ptr<Operation> OperationQueue::Impl::takeReadyLocked() {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (!(*it)->impl().isReadyLocked()) continue;
        std::shared_ptr<Operation> operation = std::move(*it);
        pending.erase(it);
        return operation;
    }
    return nullptr;
}

void OperationQueue::Impl::workerLoop() {
    MutexLock lock(operationMutex());
    for (;;) {
        if (std::shared_ptr<Operation> operation = takeReadyLocked()) {
            Operation::Impl& op = operation->impl();
            op.queue = nullptr;
            const bool run = !op.cancelled;
            op.executing = run;
            ++running;
            lock.unlock();
            if (run && op.body) op.body();
            lock.lock();
            finishLocked(*operation);
            --running;
            if (running == 0 && pending.empty()) doneCond.notifyAll();
            lock.unlock();
            operation.reset();  // the last reference may be ours: drop it without the lock
            lock.lock();
            continue;
        }
        if (shuttingDown) return;
        workCond.wait(lock.native());
    }
}

}  // namespace platform
