#include "app/engine/SPTouchTracking.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Touch;

namespace {

constexpr auto kBegan = platform::kTouchPhaseBegan;
constexpr auto kMoved = platform::kTouchPhaseMoved;
constexpr auto kEnded = platform::kTouchPhaseEnded;
constexpr auto kCancelled = platform::kTouchPhaseCancelled;

void track(std::vector<Touch> touches) {
    platform::Event event;
    event.setType(platform::kEventGesture);
    event.setTouches(std::move(touches));
    SPTrackTouchesInEvent(event);
}

TEST(SPTouchTrackingTest, CountsFollowTheGestureEvents) {
    struct Step {
        std::vector<Touch> touches;
        uint64_t current;
    };
    // Touch = {identity, device, phase}.
    const std::vector<Step> steps = {
        {{{1, 0, kBegan}, {2, 0, kBegan}, {3, 0, kBegan}}, 3},
        {{{2, 0, kEnded}}, 2},                  // only ended: removed, the rest kept
        {{{4, 0, kMoved}}, 1},                  // touching: the pad's whole set
        {{{7, 1, kBegan}, {8, 1, kBegan}}, 3},  // a second trackpad adds its own
        {{{4, 0, kMoved}, {5, 0, kBegan}}, 4},  // and keeps them when the first reports
        {{{7, 1, kCancelled}, {9, 1, kEnded}}, 3},
        {{}, 3},
    };
    SPResetTouchTracking();
    const uint64_t largestBefore = SPLargestFingerCount();
    for (size_t i = 0; i < steps.size(); ++i) {
        track(steps[i].touches);
        EXPECT_EQ(SPCurrentFingerCount(), steps[i].current) << "step " << i;
    }
    EXPECT_EQ(SPLargestFingerCount(), std::max<uint64_t>(largestBefore, 4));
    SPResetTouchTracking();
    EXPECT_EQ(SPCurrentFingerCount(), 0u);
    EXPECT_EQ(SPLargestFingerCount(), std::max<uint64_t>(largestBefore, 4));
    track({{2, 0, kEnded}});
    EXPECT_EQ(SPCurrentFingerCount(), 0u);
    SPTrackTouchesInEventRef(nullptr);
}

}  // namespace
