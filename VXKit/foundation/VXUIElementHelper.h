#pragma once

#include "VXKit/foundation/VXHitTestOutcome.h"
#include "platform/access/AXElement.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Condition.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
class Thread;
}

// Runs every accessibility hit test on one worker thread, so that the caller waits for the
// answer only up to a time-out: an application that hangs cannot hang the caller with it. At
// most one hit test is in progress; a request that finds the worker still waiting on an
// application (for example one whose caller timed out) is refused at once, not queued.
class VXUIElementHelper {
public:
    // The worker's own call waits a little longer than its caller, so that a late answer ends
    // the call (and frees the worker) soon after the caller gave up.
    static constexpr platform::TimeInterval kMessagingGrace = 0.1;

    // The process's helper, made on first use. Deliberately never destroyed at exit (its worker
    // may still wait on an application then); stopSharedInstance() ends it explicitly.
    static VXUIElementHelper& sharedInstance();
    // Stops and joins the shared helper's worker; the next sharedInstance() makes a new one.
    // Call it before the session (and its clock) that the worker waits on goes away.
    static void stopSharedInstance();

    static platform::AXElement systemWideElement();

    VXUIElementHelper();
    // Stops and joins the worker.
    ~VXUIElementHelper();
    VXUIElementHelper(const VXUIElementHelper&) = delete;
    VXUIElementHelper& operator=(const VXUIElementHelper&) = delete;

    // The element at a point in global display coordinates (top-left origin, which is what the
    // accessibility interface takes despite the name), waiting at most `timeout` seconds.
    // Callable from any thread; a second caller while one waits is refused as busy.
    VXHitTestOutcome elementAtUnflippedLocation(double x, double y, platform::TimeInterval timeout);

    // The error code of the last outcome handed to a caller: 0 for an element, a time-out and a
    // refusal as busy.
    int32_t lastError() const { return lastError_.load(); }

private:
    // The hit test itself, on the worker.
    VXHitTestOutcome elementAtUnflippedLocation(platform::Point point, platform::TimeInterval messagingTimeout) const;
    void threadRoutine();
    bool isBusyLocked() const;
    VXHitTestOutcome finish(VXHitTestOutcome outcome);

    std::mutex mutex_;
    platform::Condition requestPosted_;
    platform::Condition requestAnswered_;
    uint64_t lastRequest_ = 0;      // the newest request given to the worker
    uint64_t answeredRequest_ = 0;  // the newest request the worker has answered
    bool callerWaiting_ = false;
    bool stopping_ = false;
    platform::Point param_;
    platform::TimeInterval paramTimeout_ = 0;
    std::optional<VXHitTestOutcome> result_;  // the worker's answer, until a caller takes it
    std::atomic<int32_t> lastError_{0};
    std::unique_ptr<platform::Thread> worker_;  // last: starts once everything else is made
};
