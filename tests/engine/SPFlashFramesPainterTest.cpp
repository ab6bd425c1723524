#include "app/engine/SPFlashFramesPainter.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <vector>

namespace {

using Animation = SPFlashFrames::Animation;

constexpr platform::Color kMagenta{0.7411, 0, 0.7411, 1};
constexpr Animation kAnimations[] = {Animation::click,     Animation::doubleClick, Animation::tripleClick,
                                     Animation::mouseDown, Animation::throb,       Animation::mouseUp};

// The speeds the overlay gives a side.
double speedFor(int side) { return side / 32.0; }

// A set for the overlay size of `side` points, drawn as it plays.
SPFlashFrames framesFor(int side) { return SPFlashFrames(side, speedFor(side), speedFor(side), kMagenta); }

void paint(SPFlashFramesPainter& painter, int side) { painter.paint(side, speedFor(side), speedFor(side), kMagenta); }

class SPFlashFramesPainterTest : public ::testing::Test {
protected:
    void runFor(double seconds) { platform::RunLoop::main().runFor(seconds, platform::RunLoopMode::Default); }

    platform::sim::Session session;
    std::vector<SPFlashFrames> delivered;
};

}  // namespace

TEST_F(SPFlashFramesPainterTest, ANewerSetWinsOverAnOlderSlowerOne) {
    std::atomic<bool> slowStarted{false};
    SPFlashFramesPainter painter([&](SPFlashFrames&& frames) { delivered.push_back(std::move(frames)); },
                                 [&](SPFlashFrames& frames) {
                                     if (frames.side() == 320) {
                                         slowStarted = true;
                                         platform::Clock::current().sleepFor(1);
                                     }
                                     frames.drawAll();
                                 });
    paint(painter, 320);
    while (!slowStarted) session.clock().sleepFor(0.001);
    paint(painter, 64);
    runFor(2);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].side(), 64);
    EXPECT_TRUE(delivered[0].isDrawnWhole());

    // Asked for again while nothing runs, the slow set comes.
    paint(painter, 320);
    runFor(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].side(), 320);
}

TEST_F(SPFlashFramesPainterTest, NothingComesOnceThePainterIsGone) {
    std::optional<SPFlashFramesPainter> painter(
        std::in_place, [&](SPFlashFrames&& frames) { delivered.push_back(std::move(frames)); });
    paint(*painter, 64);
    painter.reset();
    runFor(1);
    EXPECT_TRUE(delivered.empty());
}

// The frames drawn ahead on the worker are those a set draws as each plays, pixel for pixel.
TEST_F(SPFlashFramesPainterTest, FramesDrawnAheadEqualFramesDrawnAsTheyPlay) {
    SPFlashFramesPainter painter([&](SPFlashFrames&& frames) { delivered.push_back(std::move(frames)); });
    for (int side : {32, 320}) {
        delivered.clear();
        paint(painter, side);
        runFor(1);
        ASSERT_EQ(delivered.size(), 1u);
        SPFlashFrames& ahead = delivered[0];
        SPFlashFrames onDemand = framesFor(side);
        EXPECT_FALSE(onDemand.isDrawnWhole());
        for (Animation animation : kAnimations) {
            ASSERT_EQ(ahead.count(animation), onDemand.count(animation));
            for (size_t i = 0; i < ahead.count(animation); ++i)
                EXPECT_TRUE(ahead.frame(animation, i) == onDemand.frame(animation, i))
                    << side << " " << int(animation) << " " << i;
        }
        // Not two blank sets: the click's first frame is the halo's colour at its centre.
        const platform::Color centre = ahead.frame(Animation::click, 0).colorAt(side / 2, side / 2);
        EXPECT_NEAR(centre.red, kMagenta.red, 0.02) << side;
        EXPECT_NEAR(centre.green, 0, 0.02) << side;
        EXPECT_GT(centre.alpha, 0.5) << side;
    }
}
