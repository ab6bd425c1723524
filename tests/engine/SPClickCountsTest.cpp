#include "app/engine/SPClickCounts.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/RowName.h"

#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>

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

// Another copy of the program on the same home saved its counts while this one ran: the save adds
// what this one counted to what the file holds by then.
TEST(SPClickCounts, ASaveAddsToWhatAnotherCopySavedMeanwhile) {
    EngineWorld w;
    w.dwellAt({300, 200});
    w.user().click(1);
    w.user().rest(0.5);
    const std::filesystem::path file = EngineWorld::defaults().filePath();
    ASSERT_FALSE(file.empty());
    {
        platform::UserDefaults otherCopy(file);
        otherCopy.addToCount("ClickCountDwell", 5);
        otherCopy.addToCount("ClickCountManual", 2);
    }
    w.engine().saveClickCounts();
    ASSERT_TRUE(EngineWorld::defaults().synchronize());
    platform::UserDefaults reader(file);
    EXPECT_EQ(reader.countForKey("ClickCountDwell"), 6u);
    EXPECT_EQ(reader.countForKey("ClickCountManual"), 3u);
    // A second save adds only what came since.
    w.engine().saveClickCounts();
    ASSERT_TRUE(EngineWorld::defaults().synchronize());
    EXPECT_EQ(platform::UserDefaults(file).countForKey("ClickCountDwell"), 6u);
}

TEST(SPClickCounts, NothingIsCountedWhileCountingIsOffAndAResetDropsTheNextIncrement) {
    EngineWorld w;
    EngineWorld::defaults().setBool("ClickCountOn", false);
    w.dwellAt({300, 200});
    EXPECT_EQ(w.engine().stillpressCount(), 0u);

    EngineWorld::defaults().setBool("ClickCountOn", true);
    w.dwellAt({360, 240});
    EXPECT_EQ(w.engine().stillpressCount(), 1u);
    // The reset button acts on the release of the click that pressed it, whose count is on its way.
    w.user().click(0);
    w.engine().clickCounts().resetClickCounts();
    EXPECT_EQ(w.engine().stillpressCount(), 0u);
    w.user().rest(0.5);
    EXPECT_EQ(w.engine().manualClickCount(), 0u);
    w.dwellAt({360, 320});
    EXPECT_EQ(w.engine().stillpressCount(), 1u);
}

TEST(SPClickCounts, AResetDropsOnlyTheIncrementOnItsWay) {
    EngineWorld w;
    w.engine().clickCounts().resetClickCounts();
    w.user().rest(3600);
    w.dwellAt({300, 200});
    EXPECT_EQ(w.engine().stillpressCount(), 1u);
    w.user().click(1);
    w.user().rest(0.5);
    EXPECT_EQ(w.engine().manualClickCount(), 1u);
}

struct StoredCount {
    const char* name;
    platform::Value stored;
    uint64_t loaded;
};
const StoredCount kStoredCounts[] = {
    {"a count", platform::Value(uint64_t{12}), 12},
    {"a count past the signed range", platform::Value(uint64_t{1} << 63), uint64_t{1} << 63},
    {"a negative number", platform::Value(-5), 0},
    {"a negative real", platform::Value(-5.5), 0},
    {"text", platform::Value("12"), 0},
};

class SPClickCountsStored : public ::testing::TestWithParam<StoredCount> {};

TEST_P(SPClickCountsStored, AStoredValueThatIsNoCountLoadsAsNone) {
    EngineWorld w;
    EngineWorld::defaults().setObject("ClickCountDwell", GetParam().stored);
    w.engine().clickCounts().loadClickCounts();
    EXPECT_EQ(w.engine().stillpressCount(), GetParam().loaded);
}
INSTANTIATE_TEST_SUITE_P(, SPClickCountsStored, ::testing::ValuesIn(kStoredCounts), rowsNamedBy(&StoredCount::name));

}  // namespace
