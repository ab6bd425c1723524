#pragma once

#include "platform/access/AXError.h"
#include "platform/foundation/Clock.h"

#include <memory>
#include <mutex>
#include <optional>

// How long the reads of one family of element wrappers (an element and every wrapper made from
// it: its parents, window, application, children) may keep their caller waiting. Each call waits
// at most the per-call time-out, and all of them together at most the total; once one call has
// timed out the application is taken as not answering and no further call is made. So one slow
// or stalled application can hold the main thread only for a bounded time. Thread-safe.
class VXUIElementBudget {
public:
    static constexpr platform::TimeInterval kDefaultTotal = 0.25;
    static constexpr platform::TimeInterval kDefaultPerCall = 0.1;

    explicit VXUIElementBudget(platform::TimeInterval total = kDefaultTotal,
                               platform::TimeInterval perCall = kDefaultPerCall);
    static std::shared_ptr<VXUIElementBudget> make(platform::TimeInterval total = kDefaultTotal,
                                                   platform::TimeInterval perCall = kDefaultPerCall);

    // The messaging time-out for the next call, or nothing when the budget is spent.
    std::optional<platform::TimeInterval> nextCallTimeout() const;
    // Books a call that took `elapsed` seconds and ended with `outcome`.
    void charge(platform::TimeInterval elapsed, platform::AXError outcome);

    platform::TimeInterval remaining() const;
    bool isSpent() const;
    // True once a call timed out or the budget ran out: the application did not answer in time.
    bool didTimeOut() const;

private:
    mutable std::mutex mutex_;
    platform::TimeInterval remaining_;
    const platform::TimeInterval perCall_;
    bool timedOut_ = false;
};
