#include "tests/engine/EngineWorld.h"
#include "tests/support/WakeUps.h"

#include "VXKit/foundation/VXPoint.h"
#include "app/engine/SPAnimationController.h"

#include <gtest/gtest.h>

namespace {

// A dwell clicker runs all day. With the next click chosen (its symbol beside the pointer) and
// the pointer at rest, the program must not wake at all once the first second is over.
TEST(SPEngineIdle, AMinuteAtRestWithASymbolShownWakesNothingAfterItsFirstSecond) {
    EngineWorld w;
    w.dwellAt({300, 240});  // a click; the tap now waits for the pointer to move
    w.select("Double-Click");
    w.user().rest(1.0);
    ASSERT_TRUE(w.engine().animWindowController().isDrawingKey("symbol"));
    EXPECT_EQ(mainLoopWakeUps(60), 0);
    EXPECT_EQ(w.selected(), "Double-Click");
}

// Without a countdown nothing animates while the pointer moves: the symbol follows it from the
// moves the tap reports, and sits centred on the pointer as soon as the last one has passed.
TEST(SPEngineIdle, TheSymbolFollowsThePointerFromTheTapsReports) {
    EngineWorld w;
    EngineWorld::defaults().setBool("AnimationCountdownOn", false);
    w.dwellAt({300, 240});
    w.select("Double-Click");
    w.user().rest(1.0);
    SPAnimationController& overlay = w.engine().animWindowController();
    ASSERT_TRUE(overlay.isDrawingKey("symbol"));
    for (platform::Point to : {platform::Point{305, 243}, platform::Point{420, 300}}) {
        w.moveTo(to);
        EXPECT_FALSE(overlay.isAnimating());
        const platform::Point pointer = VXPoint::currentUnflippedMouseLocation().point();
        EXPECT_EQ(overlay.window().frame().origin,
                  (platform::Point{pointer.x - overlay.boxSide() / 2, pointer.y - overlay.boxSide() / 2}));
    }
}

}  // namespace
