#include "platform/foundation/TimerHandle.h"

#include "platform/foundation/RunLoop.h"

#include <utility>

namespace platform {

TimerHandle::TimerHandle(std::shared_ptr<Timer> timer) noexcept : timer_(std::move(timer)) {}

TimerHandle::TimerHandle(TimerHandle&& other) noexcept : timer_(std::move(other.timer_)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this == &other) return *this;
    // The handle holds its new timer before the old one's callback is released, in case letting
    // that callback go reaches this handle again.
    std::shared_ptr<Timer> old = std::exchange(timer_, std::move(other.timer_));
    if (old && old != timer_) old->invalidate();
    return *this;
}

TimerHandle::~TimerHandle() { reset(); }

void TimerHandle::reset() noexcept {
    if (std::shared_ptr<Timer> old = std::exchange(timer_, nullptr)) old->invalidate();
}

}  // namespace platform
