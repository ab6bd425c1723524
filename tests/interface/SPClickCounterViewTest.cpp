// Also writes a picture of the counter at rest:
//   STILLPRESS_SNAPSHOT_DIR=docs/images build/debug/interface_tests
//   --gtest_filter='SPClickCounterView*'
#include "app/interface/SPClickCounterView.h"

#include "VXKit/interface/VXSugarButton.h"
#include "app/engine/SPClickCounts.h"
#include "tests/engine/EngineWorld.h"
#include "tests/support/SnapshotPicture.h"

#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    // The screen's pixels of wheel k as the window shows it now (y down), without the pointer.
    platform::Bitmap wheelPixels(int k) {
        platform::sim::SimWindowServer& server = w.world.session.windowServer();
        server.setPointerLocation(std::nullopt);
        window.display();
        const Rect cell = counter->wheelCell(k);
        const Rect onScreen = cell.offsetBy(window.frame().minX() + counter->frame().minX(),
                                            window.frame().minY() + counter->frame().minY());
        return server.composite(onScreen);
    }
    // A wheel at rest showing the digit, drawn alone.
    platform::Bitmap referenceWheel(char digit) {
        const Rect cell = counter->wheelCell(0);
        platform::Bitmap pixels(int(cell.width()), int(cell.height()));
        platform::Graphics g(pixels);
        counter->drawDigit(digit, digit, Rect(0, 0, cell.width(), cell.height()), 0, g);
        return pixels;
    }
    // How far two wheels differ, inside the digit box's edge lines.
    static double difference(const platform::Bitmap& a, const platform::Bitmap& b) {
        double sum = 0;
        int n = 0;
        for (int y = 1; y < a.height() - 1; ++y)
            for (int x = 0; x < a.width(); ++x, ++n) {
                const Color p = a.colorAt(x, y), q = b.colorAt(x, y);
                sum += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue);
            }
        return sum / n;
    }
    // The digits the wheels show on screen, each read as the reference wheel it matches, far
    // better than any other ('?' when none does).
    std::string wheelsShown() {
        std::string shown;
        for (int k = 0; k < counter->digitCount(); ++k) {
            const platform::Bitmap wheel = wheelPixels(k);
            std::vector<std::pair<double, char>> matches;
            for (char d = '0'; d <= '9'; ++d) matches.emplace_back(difference(wheel, referenceWheel(d)), d);
            std::sort(matches.begin(), matches.end());
            shown += matches[0].first < 0.1 && matches[1].first > 3 * matches[0].first ? matches[0].second : '?';
        }
        return shown;
    }
    // The rows of a wheel (y down) with a digit's bright pixels in them.
    static std::vector<int> inkRows(const platform::Bitmap& wheel) {
        std::vector<int> rows;
        for (int y = 0; y < wheel.height(); ++y)
            for (int x = 0; x < wheel.width(); ++x)
                if (wheel.colorAt(x, y).red > 0.5) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }

    EngineWorld w;
    platform::Window window{Rect(100, 100, 320, 40)};
    std::shared_ptr<SPClickCounterView> counter = std::make_shared<SPClickCounterView>(Rect(5, 5, 310, 30));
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

TEST_F(SPClickCounterViewTest, AChangeRollsInFiveStepsAndAChangeDuringARollRestartsItTowardsTheNewest) {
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

// A change while the window is hidden rolls nothing, but the counter shows the new count when the
// window shows again.
TEST_F(SPClickCounterViewTest, AChangeWhileTheWindowIsHiddenShowsWhenItShowsAgain) {
    setCount(7);
    finishRoll();
    window.orderOut();
    setCount(2'000'000);
    EXPECT_FALSE(counter->isRolling());
    EXPECT_EQ(counter->digitCount(), 7);
    EXPECT_EQ(counter->digitColor(), (Color{1, 1, 0, 1}));

    window.orderFront();
    EXPECT_EQ(wheelsShown(), "2000000");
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

// Two steps into a reset's roll each nine has risen 8 points out of its wheel while the new
// zero's top shows from below: no wheel can be read.
TEST_F(SPClickCounterViewTest, TwoStepsIntoAResetsRollTheNinesRiseAndTheZerosShowFromBelow) {
    setCount(1'234'567);
    finishRoll();
    counter->resetButton().performClick();
    runFor(0.05);
    ASSERT_EQ(counter->rollFrame(), 2u);
    const std::vector<int> nine = inkRows(referenceWheel('9')), zero = inkRows(referenceWheel('0'));
    ASSERT_FALSE(nine.empty());
    ASSERT_FALSE(zero.empty());
    for (int k = 0; k < counter->digitCount(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<int> rows = inkRows(wheelPixels(k));
        ASSERT_FALSE(rows.empty());
        const auto gap = std::adjacent_find(rows.begin(), rows.end(), [](int a, int b) { return b - a > 1; });
        ASSERT_NE(gap, rows.end()) << "two digits, apart";
        // Rows run down: the nine has moved 8 rows up, the zero stands 12 rows below its place.
        EXPECT_NEAR(rows.front(), std::max(0, nine.front() - 8), 1);
        EXPECT_NEAR(*gap, nine.back() - 8, 1) << "the nine's foot";
        EXPECT_NEAR(*(gap + 1), zero.front() + 12, 1) << "the zero's top";
    }
    EXPECT_EQ(wheelsShown(), std::string(size_t(counter->digitCount()), '?')) << "no wheel reads as one digit";
}

// The picture the documents show: the counter at rest, as the user reads it between clicks, at
// three magnitudes (white, yellow and green digits) and after a reset's roll has ended. Each
// wheel reads its digit whole; none is caught between two.
TEST_F(SPClickCounterViewTest, PictureOfTheCounterAtRest) {
    platform::sim::SimWindowServer& server = w.world.session.windowServer();
    window.setBackgroundColor(Color::white(0.85));
    const Rect area(100, 100, 320, 40);
    struct Shown {
        uint64_t count;
        bool reset;
        const char* wheels;
    };
    const Shown shown[] = {
        {42'195, false, "042195"},
        {1'234'567, false, "1234567"},
        {123'456'789, false, "123456789"},
        {1'234, true, "000000"},
    };
    std::vector<platform::Bitmap> pictures;
    for (const Shown& each : shown) {
        SCOPED_TRACE(each.wheels);
        setCount(each.count);
        finishRoll();
        if (each.reset) {
            counter->resetButton().performClick();
            finishRoll();
        }
        ASSERT_FALSE(counter->isRolling());
        EXPECT_EQ(wheelsShown(), each.wheels);
        server.setPointerLocation(std::nullopt);
        window.display();
        pictures.push_back(server.composite(area));
    }
    platform::Bitmap picture(int(area.width()), int(area.height()) * int(pictures.size()));
    {
        platform::Graphics g(picture);
        for (size_t i = 0; i < pictures.size(); ++i)
            g.drawBitmap(pictures[i],
                         Rect(0, area.height() * double(pictures.size() - 1 - i), area.width(), area.height()));
    }
    SPWritePicture(picture, "click-counter");
}

}  // namespace
