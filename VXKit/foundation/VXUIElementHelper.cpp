#include "VXKit/foundation/VXUIElementHelper.h"

#include "VXKit/foundation/VXUIElementBudget.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Thread.h"

#include <utility>

namespace {
// Its worker waits on the session's clock.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::workers,
                                                              [] { VXUIElementHelper::stopSharedInstance(); }};

std::mutex sharedMutex;
VXUIElementHelper* sharedHelper = nullptr;

}  // namespace

VXUIElementHelper& VXUIElementHelper::sharedInstance() {
    std::lock_guard lock(sharedMutex);
    if (!sharedHelper) sharedHelper = new VXUIElementHelper();
    return *sharedHelper;
}

void VXUIElementHelper::stopSharedInstance() {
    VXUIElementHelper* helper = nullptr;
    {
        std::lock_guard lock(sharedMutex);
        std::swap(helper, sharedHelper);
    }
    delete helper;
}

platform::AXElement VXUIElementHelper::systemWideElement() { return platform::AXElement::systemWide(); }

VXUIElementHelper::VXUIElementHelper()
    : worker_(std::make_unique<platform::Thread>("VXUIElementHelper", [this] { threadRoutine(); })) {}

VXUIElementHelper::~VXUIElementHelper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    requestPosted_.notifyAll();
    worker_->join();
}

bool VXUIElementHelper::isBusyLocked() const {
    // The worker still waits on an application, or a caller still waits for its answer.
    return answeredRequest_ != lastRequest_ || callerWaiting_;
}

VXHitTestOutcome VXUIElementHelper::finish(VXHitTestOutcome outcome) {
    lastError_.store(outcome.lastError());
    return outcome;
}

VXHitTestOutcome VXUIElementHelper::elementAtUnflippedLocation(double x, double y, platform::TimeInterval timeout) {
    std::unique_lock lock(mutex_);
    if (isBusyLocked() || stopping_) return finish(VXHitTestOutcome::busy());
    // A late answer to an earlier request is nobody's now.
    result_.reset();
    param_ = {x, y};
    paramTimeout_ = timeout + kMessagingGrace;
    const uint64_t request = ++lastRequest_;
    callerWaiting_ = true;
    requestPosted_.notifyOne();

    platform::TimePoint deadline = platform::Clock::current().now() + timeout;
    bool answered = requestAnswered_.waitUntil(lock, deadline, [&] { return answeredRequest_ == request; });
    callerWaiting_ = false;
    if (!answered) return finish(VXHitTestOutcome::timedOut());
    // Taken under the lock: no other caller can touch the answer meanwhile.
    VXHitTestOutcome outcome = std::move(*result_);
    result_.reset();
    return finish(std::move(outcome));
}

VXHitTestOutcome VXUIElementHelper::elementAtUnflippedLocation(platform::Point point,
                                                               platform::TimeInterval messagingTimeout) const {
    platform::AXElement systemWide = systemWideElement().withMessagingTimeout(messagingTimeout);
    platform::Clock& clock = platform::Clock::current();
    const platform::TimePoint start = clock.now();
    platform::AXResult<platform::AXElement> hit =
        systemWide.elementAtPosition(static_cast<float>(point.x), static_cast<float>(point.y));
    if (hit.ok()) return VXHitTestOutcome::found(hit.value());
    // The application did not answer within the messaging time-out; any other error, the same
    // code given at once included, is the interface refusing.
    if (VXUIElementBudget::ranOutOfTime(hit.error(), clock.now() - start, messagingTimeout))
        return VXHitTestOutcome::timedOut();
    return VXHitTestOutcome::refused(platform::toCode(hit.error()));
}

void VXUIElementHelper::threadRoutine() {
    std::unique_lock lock(mutex_);
    for (;;) {
        requestPosted_.wait(lock, [&] { return stopping_ || answeredRequest_ != lastRequest_; });
        if (stopping_) return;
        const uint64_t request = lastRequest_;
        const platform::Point point = param_;
        const platform::TimeInterval timeout = paramTimeout_;
        // No lock while the application answers: the caller must be able to give up and a
        // second caller to be refused meanwhile. The request stays unanswered, so busy.
        lock.unlock();
        VXHitTestOutcome outcome = elementAtUnflippedLocation(point, timeout);
        lock.lock();
        result_ = std::move(outcome);
        answeredRequest_ = request;
        requestAnswered_.notifyAll();
    }
}
