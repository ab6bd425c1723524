#include "platform/foundation/time/RunLoopSource.h"

#include "platform/foundation/time/RunLoopInternals.h"

namespace platform {

using detail::loopMutex;
using detail::Trash;

RunLoopSource::RunLoopSource(std::function<void()> perform) : impl_(std::make_unique<Impl>()) {
    impl_->perform = std::move(perform);
}

RunLoopSource::~RunLoopSource() = default;

void RunLoopSource::signal() {
    MutexLock lock(loopMutex());
    if (!impl_->valid || impl_->signalled) return;
    impl_->signalled = true;
    if (impl_->registrations.empty()) return;  // performed once a loop takes it
    std::shared_ptr<RunLoopSource> self = shared_from_this();
    for (auto& registration : impl_->registrations) registration.loop->insertSignalLocked(registration, self);
}

void RunLoopSource::invalidate() {
    Trash trash;
    std::shared_ptr<RunLoopSource> keep = weak_from_this().lock();
    MutexLock lock(loopMutex());
    impl_->valid = false;
    impl_->signalled = false;
    while (!impl_->registrations.empty()) impl_->registrations.front().loop->removeRegistrationLocked(*impl_, trash);
}

bool RunLoopSource::isValid() const {
    MutexLock lock(loopMutex());
    return impl_->valid;
}

}  // namespace platform
