#include "VXKit/VXUIElementBudget.h"

#include <algorithm>

VXUIElementBudget::VXUIElementBudget(platform::TimeInterval total, platform::TimeInterval perCall)
    : remaining_(std::max(0.0, total)), perCall_(std::max(0.0, perCall)) {}

std::shared_ptr<VXUIElementBudget> VXUIElementBudget::make(platform::TimeInterval total,
                                                           platform::TimeInterval perCall) {
    return std::make_shared<VXUIElementBudget>(total, perCall);
}

std::optional<platform::TimeInterval> VXUIElementBudget::nextCallTimeout() const {
    std::lock_guard lock(mutex_);
    if (timedOut_ || remaining_ <= 0 || perCall_ <= 0) return std::nullopt;
    return std::min(perCall_, remaining_);
}

void VXUIElementBudget::charge(platform::TimeInterval elapsed, platform::AXError outcome) {
    std::lock_guard lock(mutex_);
    remaining_ = std::max(0.0, remaining_ - std::max(0.0, elapsed));
    if (outcome == platform::AXError::CannotComplete || remaining_ <= 0) {
        remaining_ = 0;
        timedOut_ = true;
    }
}

platform::TimeInterval VXUIElementBudget::remaining() const {
    std::lock_guard lock(mutex_);
    return remaining_;
}

bool VXUIElementBudget::isSpent() const { return !nextCallTimeout(); }

bool VXUIElementBudget::didTimeOut() const {
    std::lock_guard lock(mutex_);
    return timedOut_;
}
