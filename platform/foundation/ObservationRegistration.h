#pragma once

#include "platform/foundation/Observable.h"

namespace platform {

// What an Observation token ends: a key-path observation or a notification observer.
struct Observation::Registration {
    virtual ~Registration() = default;
    // Stops all further calls; safe to call more than once and after the observed side is gone.
    virtual void invalidate() = 0;
    virtual bool isActive() const = 0;
};

}  // namespace platform
