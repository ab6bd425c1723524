#pragma once

#include "platform/access/AXError.h"
#include "platform/foundation/time/Clock.h"

namespace platform::sim {

// How a simulated application answers the accessibility interface: after `answerTime` seconds
// of the clock (slept on the calling thread, since simulated applications run no threads), with
// `error` or with the answer. An application that hangs takes forever: the call ends with
// AXError::CannotComplete once its messaging time-out has passed.
struct SimAnswer {
    TimeInterval answerTime = 0;
    AXError error = AXError::Success;

    static SimAnswer after(TimeInterval seconds) { return {seconds, AXError::Success}; }
    static SimAnswer hanging() { return {kDistantFuture, AXError::Success}; }
    static SimAnswer failing(AXError code) { return {0, code}; }
    bool hangs() const { return answerTime == kDistantFuture; }
};

}  // namespace platform::sim
