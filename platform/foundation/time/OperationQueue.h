#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One unit of work of an OperationQueue; starts only when every dependency has finished (in any
// queue). A cancelled operation is ready at once, whatever its dependencies, and finishes without
// running its body. An operation goes into one queue, once (std::invalid_argument otherwise);
// dependency cycles never start.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    static std::shared_ptr<Operation> block(std::function<void()> body);

    void addDependency(const std::shared_ptr<Operation>& other);
    // A cancelled operation that has not started never runs its body; it still finishes.
    void cancel();
    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;
    // Blocks until the operation has finished (through the clock).
    void waitUntilFinished();

    class Impl;
    Impl& impl() { return *impl_; }
    ~Operation();

private:
    Operation();
    std::unique_ptr<Impl> impl_;
};

// A queue of operations run on worker threads of its own (platform::Thread, so on the clock),
// at most `maxConcurrent` at once; 1 makes it serial, in the order added. Ready operations start
// in the order added. Workers are started on demand, up to maxConcurrent (below 1 means 4), and
// idle on the clock (a Condition wait), so virtual time advances while the queue has no work.
// Waiting for the queue from one of its own operations deadlocks.
class OperationQueue {
public:
    explicit OperationQueue(std::string name, int maxConcurrent = 1);
    // Cancels what has not started, waits for what runs, and joins the workers.
    ~OperationQueue();

    void addOperation(const std::shared_ptr<Operation>& operation);
    std::shared_ptr<Operation> addOperation(std::function<void()> body);
    void cancelAllOperations();
    void waitUntilAllOperationsAreFinished();
    size_t operationCount() const;
    const std::string& name() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
