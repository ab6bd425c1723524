#pragma once

#include <functional>
#include <memory>

namespace platform {

// A source a run loop performs when it is signalled (an event tap's port, for instance).
class RunLoopSource : public std::enable_shared_from_this<RunLoopSource> {
public:
    explicit RunLoopSource(std::function<void()> perform);
    // Marks the source for performing and wakes the loops it is in; thread-safe.
    void signal();
    void invalidate();
    bool isValid() const;

    class Impl;
    Impl& impl() { return *impl_; }
    ~RunLoopSource();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
