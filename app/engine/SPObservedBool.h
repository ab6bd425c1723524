#pragma once

#include "VXKit/foundation/VXBlockObserver.h"
#include "app/engine/SPPrefsKeys.h"

#include <atomic>

// A switch of the program's settings kept in a member: read once, and again after every change
// of the setting (on the thread that wrote it), so that the paths that run per event read a
// member, not the settings. Make it before the observers of the same key that read it: notices
// go in the order the observations were made.
class SPObservedBool {
public:
    explicit SPObservedBool(SPPrefsKey key);
    SPObservedBool(const SPObservedBool&) = delete;
    SPObservedBool& operator=(const SPObservedBool&) = delete;

    bool value() const { return value_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> value_{false};
    VXBlockObserver observation_;
};
