#include "tests/VXKit/interface/SmallViewsWorld.h"

#include "VXKit/interface/VXSpinningProgressIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::Rect;

namespace {

// A 40 × 40 spinner at (50, 50) of the window; its centre is at (70, 70).
struct VXSpinningProgressIndicatorTest : ::testing::Test {
    // The darkness at the middle of the fin that points `degrees` clockwise from straight up.
    double finOpacityAt(double degrees) {
        const double r = 40 * (15.0 + 27.0) / 128;
        const double a = degrees * std::numbers::pi / 180;
        const platform::Color c = w.colorAt({70 + r * std::sin(a), 70 + r * std::cos(a)});
        return 1 - c.green / 0.93;
    }
    SmallViewsWorld w;
    std::shared_ptr<VXSpinningProgressIndicator> spinner =
        std::make_shared<VXSpinningProgressIndicator>(Rect(50, 50, 40, 40));
};

TEST_F(VXSpinningProgressIndicatorTest, TheBrightestFinTurnsClockwiseOneStepEachFrame) {
    w.place(spinner);
    EXPECT_NEAR(finOpacityAt(0), 1, 0.05) << "position 0 points straight up";
    EXPECT_NEAR(finOpacityAt(-30), 11.0 / 12, 0.05) << "the next fin counter-clockwise is fainter";
    EXPECT_NEAR(finOpacityAt(30), 1.0 / 12, 0.05) << "and the last one faintest";

    spinner->startAnimation();
    spinner->startAnimation();
    const auto timer = spinner->timer();
    ASSERT_TRUE(timer);
    SmallViewsWorld::runFor(0.06);
    EXPECT_EQ(spinner->position(), 1) << "one timer, one step per 0.05 s";
    EXPECT_NEAR(finOpacityAt(30), 1, 0.05) << "30 degrees clockwise now";
    SmallViewsWorld::runFor(0.05 * 11);
    EXPECT_EQ(spinner->position(), 0) << "round again after twelve steps";
    EXPECT_EQ(spinner->timer(), timer);

    spinner->stopAnimation();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->timer());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(VXSpinningProgressIndicatorTest, TurnsOnlyInAWindowAndKeepsItsWishAcrossMoves) {
    spinner->startAnimation();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->timer()) << "no window, no timer";
    w.place(spinner);
    ASSERT_TRUE(spinner->timer());
    SmallViewsWorld::runFor(0.11);
    EXPECT_EQ(spinner->position(), 2);

    spinner->removeFromSuperview();
    EXPECT_FALSE(spinner->timer());
    EXPECT_TRUE(spinner->isAnimating());
    SmallViewsWorld::runFor(0.2);
    EXPECT_EQ(spinner->position(), 2);
    w.place(spinner);
    SmallViewsWorld::runFor(0.06);
    EXPECT_EQ(spinner->position(), 3);
}

TEST_F(VXSpinningProgressIndicatorTest, FewerFinsKeepThePositionBelowTheCountAndNoneDrawNothing) {
    w.place(spinner);
    spinner->setPosition(11);
    spinner->setNumFins(4);
    spinner->updateFrame();
    EXPECT_EQ(spinner->position(), 0);
    spinner->setNumFins(0);
    spinner->updateFrame();
    EXPECT_EQ(spinner->position(), 0) << "no fins: no step to take";
    EXPECT_NEAR(finOpacityAt(0), 0, 0.02);
}

TEST_F(VXSpinningProgressIndicatorTest, TheTimerGoesOnWhileAMenuTracks) {
    w.place(spinner);
    spinner->startAnimation();
    platform::RunLoop::main().runFor(0.06, platform::RunLoopMode::EventTracking);
    EXPECT_EQ(spinner->position(), 1);
}

}  // namespace
