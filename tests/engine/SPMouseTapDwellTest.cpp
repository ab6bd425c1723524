#include "VXKit/foundation/VXSyntheticEvents.h"
#include "app/engine/SPDwellMachine.h"
#include "app/engine/SPMouseTap.h"
#include "platform/events/Input.h"
#include "tests/engine/FakeMouseTapEngine.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

// The clock times at which the dwell machine asked for a click.
struct ClickTimes : SPClickControl {
    std::vector<TimePoint> dwells;
    std::vector<TimePoint> atOnce;
    void performNextAction() override { dwells.push_back(Clock::current().now()); }
    void reallyPerformNextAction() override { atOnce.push_back(Clock::current().now()); }
};

// The tap as the engine wires it: the dwell machine's activation target, monitor and delegate.
struct DwellWorld {
    TestDesktop world;
    FakeMouseTapEngine engine;
    SPMouseTap tap{&engine};
    ClickTimes clicks;
    SPDwellMachine dwell{&tap, &tap, &clicks};

    explicit DwellWorld(double dwellTime = 0.6, bool penInProximity = false) {
        tap.setDelegate(&dwell);
        tap.setDwellTime(dwellTime);
        tap.setDwellRadius(2);
        tap.setMoveRadius(9);
        dwell.start();
        if (penInProximity) world.user().tabletProximity(true);
    }
    // Moves far enough to start a dwell, in steps that each push it back; returns the time of
    // the last step.
    TimePoint moveAway() {
        const Point p = pointerLocation();
        world.user().moveAlong({{p.x + 100, p.y}}, 1000);
        return world.now();
    }
};

TEST(SPMouseTapDwellTest, TheDwellComesExactlyOneDwellTimeAfterTheLastPushBack) {
    DwellWorld w;
    const TimePoint lastPush = w.moveAway();
    EXPECT_TRUE(w.dwell.isIn(SPDwellMachine::State::dwellDetect));
    EXPECT_EQ(std::count(w.engine.log.begin(), w.engine.log.end(), "moveDetected"), 1);
    EXPECT_EQ(std::count(w.engine.log.begin(), w.engine.log.end(), "rest"), 1);
    w.world.user().rest(0.3);
    EXPECT_NEAR(w.tap.dwelledTime(), 0.3, 1e-9);
    const Point p = pointerLocation();
    w.world.user().moveTo({p.x + 1, p.y + 1});  // inside the dwell circle
    w.world.user().rest(1.0);
    ASSERT_EQ(w.clicks.dwells.size(), 1u);
    EXPECT_DOUBLE_EQ(w.clicks.dwells[0], lastPush + 0.6);
    EXPECT_TRUE(w.dwell.isIn(SPDwellMachine::State::moveDetect));
}

struct CircleCase {
    const char* what;
    double dwellTime;
    bool pen;
    double step;
    bool pushesBack;
};
const CircleCase kCircleCases[] = {
    {"dwell 0.6 s, step 2.0, stays", 0.6, false, 2.0, false},
    {"dwell 0.6 s, step 2.5, leaves", 0.6, false, 2.5, true},
    {"dwell 0.184 s, step 0.5, leaves", 0.184, false, 0.5, true},
    {"dwell 0.185 s, step 2.0, stays", 0.185, false, 2.0, false},
    {"dwell 0.185 s, step 2.5, leaves", 0.185, false, 2.5, true},
    {"pen, dwell 0.6 s, step 4.9, stays", 0.6, true, 4.9, false},
    {"pen, dwell 0.6 s, step 5.5, leaves", 0.6, true, 5.5, true},
};

class SPMouseTapDwellCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(SPMouseTapDwellCircle, TheDwellCircleRadius) {
    const CircleCase& c = GetParam();
    DwellWorld w(c.dwellTime, c.pen);
    const TimePoint lastPush = w.moveAway();
    w.world.user().rest(0.1);
    const Point p = pointerLocation();
    w.world.user().moveTo({p.x, p.y + c.step});
    w.world.user().rest(1.0);
    ASSERT_EQ(w.clicks.dwells.size(), 1u);
    EXPECT_DOUBLE_EQ(w.clicks.dwells[0], (c.pushesBack ? lastPush + 0.1 : lastPush) + c.dwellTime);
}
INSTANTIATE_TEST_SUITE_P(, SPMouseTapDwellCircle, ::testing::ValuesIn(kCircleCases), rowsNamedBy(&CircleCase::what));

TEST(SPMouseTapDwellTest, TheFirstDwellAfterThePenLeavesIsIgnored) {
    DwellWorld w(0.6, true);
    w.moveAway();
    w.world.user().rest(1.0);
    EXPECT_EQ(w.clicks.dwells.size(), 1u);  // with the pen near, dwells click
    w.world.user().tabletProximity(false);
    w.moveAway();
    w.world.user().rest(1.0);
    EXPECT_EQ(w.clicks.dwells.size(), 1u);
    EXPECT_EQ(std::count(w.engine.log.begin(), w.engine.log.end(), "dwell"), 2);
    w.moveAway();
    w.world.user().rest(1.0);
    EXPECT_EQ(w.clicks.dwells.size(), 2u);
}

TEST(SPMouseTapDwellTest, OwnMovesPushTheDwellBackButAreNoUserMoves) {
    DwellWorld w;
    w.moveAway();
    w.world.user().rest(0.3);
    const Point p = pointerLocation();
    VXPostMouseEvent(kEventMouseMoved, 0, p.x + 20, p.y);
    w.world.settle();
    const TimePoint ownMove = w.world.now();
    EXPECT_FALSE(w.tap.activitySinceRest(SPActivityMoved));
    w.world.user().rest(1.0);
    ASSERT_EQ(w.clicks.dwells.size(), 1u);
    EXPECT_DOUBLE_EQ(w.clicks.dwells[0], ownMove + 0.6);
    // Move detection is armed again after the click; the program's own move does not end it.
    VXPostMouseEvent(kEventMouseMoved, 0, p.x + 200, p.y);
    w.world.settle();
    EXPECT_TRUE(w.dwell.isIn(SPDwellMachine::State::moveDetect));
    EXPECT_EQ(w.tap.lastMovePid(), static_cast<uint64_t>(w.world.session.ownApplication().pid()));
}

TEST(SPMouseTapDwellTest, AClickPerformedAtOnceLeavesNoDwellBehind) {
    DwellWorld w;
    w.moveAway();
    w.world.user().rest(0.2);
    w.dwell.performInstant();
    EXPECT_EQ(w.clicks.atOnce.size(), 1u);
    w.engine.log.clear();
    w.world.user().rest(2.0);
    EXPECT_TRUE(w.clicks.dwells.empty());
    EXPECT_EQ(std::count(w.engine.log.begin(), w.engine.log.end(), "dwell"), 0);
}

}  // namespace
