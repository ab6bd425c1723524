#include "VXKit/services/VXShakeRecognizer.h"

#include "VXKit/foundation/VXGeometry.h"

#include <algorithm>
#include <numbers>
#include <optional>

namespace {
constexpr double kMinimumStep = 10;
constexpr platform::TimeInterval kPauseThatRestarts = 0.5;
constexpr platform::TimeInterval kShakeWindow = 0.6;
constexpr double kShortestSwing = 10, kLongestSwing = 200;
constexpr double kMostDrift = 40, kMostDriftOfSwing = 0.8;
}  // namespace

void VXShakeRecognizer::forgetReversals() {
    r0_ = r1_ = platform::Point{};
    d0_ = d1_ = platform::kDistantPast;
}

bool VXShakeRecognizer::notePointerAt(platform::Point position, platform::TimePoint now) {
    if (eventCount_ < 2) {
        p1_ = p2_;
        p2_ = position;
        ++eventCount_;
        return false;
    }
    if (VXPointIsWithinDistance(position, p2_, kMinimumStep)) return false;

    std::optional<platform::Point> reversal;
    if (now - lastMoveDate_ > kPauseThatRestarts) {
        forgetReversals();
        reversal = position;
    } else if (VXAbsoluteDirectionChange(p1_, p2_, position) > std::numbers::pi / 2) {
        reversal = p2_;
    }
    p1_ = p2_;
    p2_ = position;
    lastMoveDate_ = now;
    if (!reversal) return false;

    if (now - d0_ < kShakeWindow) {
        const double swing = VXDistanceBetweenPoints(*reversal, r1_);
        const double drift = VXDistanceBetweenPoints(*reversal, r0_);
        if (swing >= kShortestSwing && swing <= kLongestSwing &&
            drift <= std::min(kMostDriftOfSwing * swing, kMostDrift)) {
            forgetReversals();
            return true;
        }
    }
    r0_ = r1_;
    r1_ = *reversal;
    d0_ = d1_;
    d1_ = now;
    return false;
}
