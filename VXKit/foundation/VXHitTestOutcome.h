#pragma once

#include "platform/access/AXElement.h"

#include <cstdint>

// What one timed hit test came to.
struct VXHitTestOutcome {
    enum class Kind {
        element,   // the element at the point
        timedOut,  // the application under the point did not answer in time
        busy,      // an earlier hit test was still waiting for its application: refused at once
        error,     // the accessibility interface refused, with `errorCode`
    };

    Kind kind = Kind::timedOut;
    platform::AXElement element;
    int32_t errorCode = 0;

    static VXHitTestOutcome found(platform::AXElement e) { return {Kind::element, e, 0}; }
    static VXHitTestOutcome timedOut() { return {Kind::timedOut, {}, 0}; }
    static VXHitTestOutcome busy() { return {Kind::busy, {}, 0}; }
    static VXHitTestOutcome refused(int32_t code) { return {Kind::error, {}, code}; }

    // The code the hit test's lastError reports: the interface's code when it refused, else 0.
    int32_t lastError() const { return kind == Kind::error ? errorCode : 0; }
    // No element, and no error: the application did not answer (or the worker was busy).
    bool applicationIsBusy() const { return kind == Kind::timedOut || kind == Kind::busy; }
};
