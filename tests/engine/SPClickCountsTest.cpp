#include "app/engine/SPClickCounts.h"
#include "tests/engine/EngineWorld.h"

#include <gtest/gtest.h>

namespace {

// The counts as the program keeps them: its own releases and the user's, saved across launches.
TEST(SPClickCounts, TheProgramsClicksAndTheUsersAreCountedApartAndSaved) {
    EngineWorld w;
    w.dwellAt({300, 200});  // a click: one release
    w.select("Double-Click");
    w.dwellAt({360, 240});  // a double click: two releases
    w.user().click(1);      // the user's own click with the left button
    w.user().rest(0.5);
    EXPECT_EQ(w.engine().stillpressCount(), 3u);
    EXPECT_EQ(w.engine().manualClickCount(), 1u);

    w.engine().saveClickCounts();
    EXPECT_EQ(EngineWorld::defaults().objectForKey("ClickCountDwell").unsignedValue(), 3u);
    EXPECT_EQ(EngineWorld::defaults().objectForKey("ClickCountManual").unsignedValue(), 1u);
}

TEST(SPClickCounts, NothingIsCountedWhileCountingIsOffAndAResetDropsTheNextIncrement) {
    EngineWorld w;
    EngineWorld::defaults().setBool("ClickCountOn", false);
    w.dwellAt({300, 200});
    EXPECT_EQ(w.engine().stillpressCount(), 0u);

    EngineWorld::defaults().setBool("ClickCountOn", true);
    w.dwellAt({360, 240});
    EXPECT_EQ(w.engine().stillpressCount(), 1u);
    w.engine().clickCounts().resetClickCounts();
    EXPECT_EQ(w.engine().stillpressCount(), 0u);
    w.dwellAt({300, 280});  // the release of the click that pressed the reset
    EXPECT_EQ(w.engine().stillpressCount(), 0u);
    w.dwellAt({360, 320});
    EXPECT_EQ(w.engine().stillpressCount(), 1u);
}

}  // namespace
