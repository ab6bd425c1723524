#include "VXKit/foundation/VXUIElementBudget.h"

#include <algorithm>

namespace {

// Clocks and time-outs meet in sums of doubles: this much short of the time-out still ran it out.
constexpr platform::TimeInterval kSlack = 1e-3;

}  // namespace

VXUIElementBudget::VXUIElementBudget(platform::TimeInterval perCall) : perCall_(std::max(0.0, perCall)) {}

std::shared_ptr<VXUIElementBudget> VXUIElementBudget::make(platform::TimeInterval perCall) {
    return std::make_shared<VXUIElementBudget>(perCall);
}

bool VXUIElementBudget::ranOutOfTime(platform::AXError outcome, platform::TimeInterval elapsed,
                                     platform::TimeInterval timeout) {
    return outcome == platform::AXError::CannotComplete && elapsed >= timeout - kSlack;
}

std::optional<platform::TimeInterval> VXUIElementBudget::nextCallTimeout() const {
    std::lock_guard lock(mutex_);
    if (timedOut_ || perCall_ <= 0) return std::nullopt;
    return perCall_;
}

void VXUIElementBudget::charge(platform::TimeInterval timeout, platform::TimeInterval elapsed,
                               platform::AXError outcome) {
    if (!ranOutOfTime(outcome, elapsed, timeout)) return;
    std::lock_guard lock(mutex_);
    timedOut_ = true;
}

bool VXUIElementBudget::didTimeOut() const {
    std::lock_guard lock(mutex_);
    return timedOut_;
}
