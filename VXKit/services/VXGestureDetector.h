#pragma once

#include "VXKit/foundation/VXPoint.h"

#include "platform/foundation/Observable.h"

#include <functional>

// Watches the pointer moving over other applications and runs a block when the user shakes it.
// Main thread.
class VXGestureDetector {
public:
    using ShakeBlock = std::function<void(VXPoint unflippedLocation)>;

    static VXGestureDetector& sharedInstance();

    // Starts watching, with a fresh count, unless it is watching already or there is no block;
    // the block gets the pointer's position (screen coordinates) when a shake completes.
    void detectShakeWithBlock(ShakeBlock block);
    void stopDetecting();
    bool isDetecting() const { return monitor_.isValid(); }

private:
    platform::Observation monitor_;
};
