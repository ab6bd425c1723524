#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"

#include <cstdint>

// Recognises a shake of the pointer (moving it quickly back and forth) from its positions: a
// shake is a reversal that comes less than 0.6 s after the reversal two before it, ends a
// swing between 10 and 200 points long, and lies within 40 points (and within 80 % of that
// swing) of the reversal two before it. Positions within 10 points of the last kept one are
// ignored, and the position where movement resumes after a pause of more than 0.5 s counts as
// a reversal.
class VXShakeRecognizer {
public:
    explicit VXShakeRecognizer(platform::TimePoint start) : lastMoveDate_(start) {}

    // Notes where the pointer is now; true when this completes a shake (the reversals are then
    // forgotten, so counting starts again).
    bool notePointerAt(platform::Point position, platform::TimePoint now);

private:
    void forgetReversals();

    uint64_t eventCount_ = 0;
    platform::Point p1_{}, p2_{};  // the second-to-last and last kept positions
    platform::TimePoint lastMoveDate_;
    platform::Point r1_{}, r0_{};  // the last reversal and the one before it
    platform::TimePoint d1_ = platform::kDistantPast, d0_ = platform::kDistantPast;
};
