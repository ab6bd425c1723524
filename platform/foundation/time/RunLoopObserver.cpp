#include "platform/foundation/time/RunLoopObserver.h"

#include "platform/foundation/time/RunLoopInternals.h"

namespace platform {

using detail::loopMutex;
using detail::Trash;

RunLoopObserver::RunLoopObserver() : impl_(std::make_unique<Impl>()) {}
RunLoopObserver::~RunLoopObserver() = default;

std::shared_ptr<RunLoopObserver> RunLoopObserver::make(std::function<void()> callback) {
    std::shared_ptr<RunLoopObserver> observer(new RunLoopObserver());
    observer->impl_->callback = std::make_shared<std::function<void()>>(std::move(callback));
    return observer;
}

std::shared_ptr<RunLoopObserver> RunLoopObserver::makeScheduled(std::function<void()> callback) {
    std::shared_ptr<RunLoopObserver> observer = make(std::move(callback));
    observer->impl_->onlyWhenScheduled = true;
    return observer;
}

// Two flags, no lock: the observer's own, and its loop's, which the loop reads after each pass.
void RunLoopObserver::schedule() {
    impl_->scheduled.store(true, std::memory_order_relaxed);
    if (RunLoop::Impl* loop = impl_->loop.load(std::memory_order_acquire))
        loop->observersScheduled.store(true, std::memory_order_release);
}

void RunLoopObserver::invalidate() {
    Trash trash;
    MutexLock lock(loopMutex());
    if (!impl_->valid) return;
    impl_->valid = false;
    if (RunLoop::Impl* loop = impl_->loop) {
        if (RunLoop::Impl::ObserverEntry* entry = loop->observerEntryLocked(*impl_)) entry->modes = 0;
        loop->observerChanges.fetch_add(1, std::memory_order_release);
        loop->dropRemovedObserversLocked(trash);
    }
    impl_->loop = nullptr;
    // A pass calling observers without the lock may be about to call this one: the last such pass
    // releases the callback.
    if (detail::observerPassesInProgress > 0) detail::retiredObserverCallbacks.push_back(std::move(impl_->callback));
    else trash.observerCallbacks.push_back(std::move(impl_->callback));
}

bool RunLoopObserver::isValid() const {
    MutexLock lock(loopMutex());
    return impl_->valid;
}

}  // namespace platform
