// Also writes a picture of the counter at rest and rolling:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests
//   --gtest_filter='SPClickCounterView*'
#include "app/interface/SPClickCounterView.h"

#include "VXKit/VXSugarButton.h"
#include "app/engine/SPClickCounts.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/SnapshotPicture.h"

#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

using platform::Color;
using platform::Rect;

namespace {

// The whole engine, and a counter in a window at (100, 100).
struct SPClickCounterViewTest : ::testing::Test {
    SPClickCounterViewTest() {
        window.setContentView(std::make_shared<platform::View>());
        window.contentView()->addSubview(counter);
        window.orderFront();
    }
    // The engine's count becomes that, as when the counts are loaded.
    void setCount(uint64_t count) {
        EngineWorld::defaults().setInteger("ClickCountDwell", static_cast<int64_t>(count));
        w.engine().clickCounts().loadClickCounts();
    }
    static void runFor(double seconds) { platform::RunLoop::main().runFor(seconds); }
    // Lets a roll run to its end.
    static void finishRoll() { runFor(0.2); }

    EngineWorld w;
    platform::Window window{Rect(100, 100, 320, 40)};
    std::shared_ptr<SPClickCounterView> counter =
        std::make_shared<SPClickCounterView>(Rect(5, 5, 310, 30));
};

TEST_F(SPClickCounterViewTest, TheCountsMagnitudeChoosesTheWheelsTheirColourAndTheLayout) {
    struct Case {
        uint64_t count;
        int wheels;
        Color color;
        const char* shown;
    };
    const Case cases[] = {
        {0, 6, Color::white(1), "000000"},
        {999'999, 6, Color::white(1), "999999"},
        {1'000'000, 7, Color{1, 1, 0, 1}, "1000000"},
        {12'345'678, 8, Color{0, 1, 1, 1}, "12345678"},
        {123'456'789, 9, Color{0, 1, 0, 1}, "123456789"},
        {1'234'567'890, 10, Color{1, 0, 0, 1}, "1234567890"},
        {98'765'432'100, 10, Color{1, 0, 0, 1}, "8765432100"},  // the last ten digits
    };
    setCount(0);
    finishRoll();
    const double firstButtonX = counter->resetButton().frame().minX();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        setCount(c.count);
        finishRoll();
        EXPECT_EQ(counter->digitCount(), c.wheels);
        EXPECT_EQ(counter->digitColor(), c.color);
        const std::string& digits = counter->currentDigits();
        EXPECT_EQ(digits.substr(digits.size() - c.wheels), c.shown);
        EXPECT_EQ(counter->resetButton().frame().minX(), firstButtonX + 16 * (c.wheels - 6));
        EXPECT_EQ(counter->totalWidth() - counter->resetButton().frame().maxX(), 6)
            << "the strip ends just past the button";
    }
}

TEST_F(SPClickCounterViewTest,
       AChangeRollsInFiveStepsAndAChangeDuringARollRestartsItTowardsTheNewest) {
    setCount(41);
    finishRoll();
    ASSERT_EQ(counter->oldDigits(), "0000000041");

    setCount(42);
    EXPECT_TRUE(counter->isRolling());
    EXPECT_EQ(counter->rollFrame(), 0u);
    runFor(0.03);
    EXPECT_EQ(counter->rollFrame(), 1u);
    setCount(43);
    EXPECT_EQ(counter->rollFrame(), 0u) << "restarted";
    EXPECT_EQ(counter->oldDigits(), "0000000041") << "from the same old digits";
    runFor(0.02 * 5 + 0.001);
    EXPECT_EQ(counter->rollFrame(), 5u);
    EXPECT_TRUE(counter->isRolling());
    runFor(0.02);
    EXPECT_FALSE(counter->isRolling());
    EXPECT_EQ(counter->oldDigits(), "0000000043") << "one roll, ending on the second value";
}

TEST_F(SPClickCounterViewTest, WhileTheWindowIsHiddenOnlyTheLookFollowsTheCount) {
    setCount(7);
    finishRoll();
    window.orderOut();
    setCount(2'000'000);
    EXPECT_FALSE(counter->isRolling());
    EXPECT_EQ(counter->digitCount(), 7);
    EXPECT_EQ(counter->digitColor(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(counter->currentDigits(), "0000000007") << "the digits stay as last rolled";

    window.orderFront();
    setCount(2'000'001);
    finishRoll();
    EXPECT_EQ(counter->currentDigits(), "0002000001");
}

TEST_F(SPClickCounterViewTest, ResetRollsEveryWheelDownFromNine) {
    setCount(1234);
    finishRoll();
    counter->resetButton().performClick();
    EXPECT_EQ(w.engine().stillpressCount(), 0u);
    EXPECT_EQ(counter->oldDigits(), "9999999999");
    EXPECT_EQ(counter->currentDigits(), "0000000000");
    EXPECT_TRUE(counter->isRolling());
    finishRoll();
    EXPECT_EQ(counter->oldDigits(), "0000000000");
}

TEST_F(SPClickCounterViewTest, PictureOfTheCounterAtRestAndRolling) {
    platform::sim::SimWindowServer& server = w.world.session.windowServer();
    server.setPointerLocation(std::nullopt);
    window.setBackgroundColor(Color::white(0.85));
    const Rect area(100, 100, 320, 40);
    setCount(1'234'567);
    finishRoll();
    window.display();
    const platform::Bitmap atRest = server.composite(area);
    EXPECT_LT(atRest.colorAt(10, 20).red, 0.2) << "a dark strip";

    counter->resetButton().performClick();
    runFor(0.05);
    ASSERT_EQ(counter->rollFrame(), 2u);
    window.display();
    const platform::Bitmap rolling = server.composite(area);

    // At rest above, two steps into the reset's roll below.
    platform::Bitmap picture(atRest.width(), atRest.height() * 2);
    {
        platform::Graphics g(picture);
        g.drawBitmap(atRest, Rect(0, area.height(), area.width(), area.height()));
        g.drawBitmap(rolling, Rect(0, 0, area.width(), area.height()));
    }
    SPWritePicture(picture, "click-counter");
}

}  // namespace
