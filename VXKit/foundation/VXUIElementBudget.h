#pragma once

#include "platform/access/AXError.h"
#include "platform/foundation/time/Clock.h"

#include <memory>
#include <mutex>
#include <optional>

// How long the reads of one family of element wrappers (an element and every wrapper made from
// it: its parents, window, application, children) may keep their caller waiting. Each call waits
// at most the per-call time-out; once one call has waited it out, the application is taken as
// not answering and no further call is made. Calls that answer, or that the interface refuses,
// cost nothing: a deep tree of an application that answers is read in full, however many calls
// its walk takes, while an application that stops answering holds the caller one time-out.
// Thread-safe.
class VXUIElementBudget {
public:
    static constexpr platform::TimeInterval kDefaultPerCall = 0.1;

    explicit VXUIElementBudget(platform::TimeInterval perCall = kDefaultPerCall);
    static std::shared_ptr<VXUIElementBudget> make(platform::TimeInterval perCall = kDefaultPerCall);

    // Whether a call given `timeout` that ended with `outcome` after `elapsed` seconds ran out of
    // time: the interface says it could not complete once it has waited the time-out; the same
    // code sooner is the application refusing.
    static bool ranOutOfTime(platform::AXError outcome, platform::TimeInterval elapsed, platform::TimeInterval timeout);

    // The messaging time-out for the next call, or nothing once a call ran out of time.
    std::optional<platform::TimeInterval> nextCallTimeout() const;
    // Books a call that was given `timeout`, took `elapsed` seconds and ended with `outcome`.
    void charge(platform::TimeInterval timeout, platform::TimeInterval elapsed, platform::AXError outcome);
    // True once a call ran out of time: the application did not answer in time.
    bool didTimeOut() const;

private:
    mutable std::mutex mutex_;
    const platform::TimeInterval perCall_;
    bool timedOut_ = false;
};
