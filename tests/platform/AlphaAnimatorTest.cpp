#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

struct AlphaAnimatorTest : ::testing::Test {
    void runFor(TimeInterval seconds) { RunLoop::main().runFor(seconds); }
    TestDesktop desktop;
    Window window{Rect(0, 0, 50, 50)};
    std::vector<bool> ends;
    AlphaAnimator::Completion noteEnd() {
        return [this](bool finished) { ends.push_back(finished); };
    }
};

}  // namespace

TEST_F(AlphaAnimatorTest, AFadeRunsOnTheClockAndLandsOnItsTarget) {
    window.setAlphaValue(1);
    const TimePoint start = desktop.session.clock().now();
    window.animateAlphaValue(0, 0.3, noteEnd());
    runFor(0.15);
    EXPECT_NEAR(window.alphaValue(), 0.5, 0.06);
    EXPECT_TRUE(ends.empty());
    runFor(0.2);
    EXPECT_EQ(window.alphaValue(), 0);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(window.isAnimatingAlpha());
    EXPECT_LT(desktop.session.clock().now() - start, 0.36);

    // Even a fade of no duration ends in a later pass, not inside the call.
    window.animateAlphaValue(0.8, 0, noteEnd());
    EXPECT_EQ(ends.size(), 1u);
    runFor(0.01);
    EXPECT_DOUBLE_EQ(window.alphaValue(), 0.8);
    EXPECT_EQ(ends, (std::vector<bool>{true, true}));
}

TEST_F(AlphaAnimatorTest, AReplacedOrStoppedFadeEndsUnfinishedWhereItWas) {
    std::vector<bool> observed;
    window.setAlphaAnimationObserver([&](bool finished) { observed.push_back(finished); });
    window.animateAlphaValue(0, 0.3, noteEnd());
    runFor(0.1);
    window.animateAlphaValue(1, 0.08, noteEnd());
    EXPECT_EQ(ends, std::vector<bool>{false});
    runFor(0.2);
    EXPECT_EQ(window.alphaValue(), 1);
    window.animateAlphaValue(0.2, 1, noteEnd());
    runFor(0.5);
    window.stopAlphaAnimation();
    const double stoppedAt = window.alphaValue();
    runFor(1);
    EXPECT_EQ(window.alphaValue(), stoppedAt);
    EXPECT_EQ(ends, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(observed, ends);
}
