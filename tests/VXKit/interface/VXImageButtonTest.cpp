#include "tests/VXKit/interface/SmallViewsWorld.h"

#include "VXKit/interface/VXImageButton.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;

namespace {

// A 40 × 40 image button at (10, 10) of the window, its image a red square over the middle half.
struct VXImageButtonTest : ::testing::Test {
    VXImageButtonTest() {
        button->setImage(SmallViewsWorld::square(Color{1, 0, 0, 1}));
        button->setAlternateImage(SmallViewsWorld::square(Color{0, 0, 1, 1}));
        button->setBordered(false);
        button->setAction([this](platform::Object*) { ++actions; });
        w.place(button);
    }
    Color middle() { return w.colorAt({30, 30}); }
    SmallViewsWorld w;
    std::shared_ptr<VXImageButton> button = std::make_shared<VXImageButton>(Rect(10, 10, 40, 40));
    int actions = 0;
};

// The window's own grey under a red square drawn at that opacity.
double greenUnder(double opacity) { return 0.93 * (1 - opacity); }

TEST_F(VXImageButtonTest, TheImageBrightensUnderThePointerExceptWhenDisabledOrPressed) {
    struct Case {
        const char* what;
        bool enabled;
        bool pointerIn;
        bool pressed;
        double opacity;
    };
    const Case cases[] = {
        {"at rest", true, false, false, 0.7},
        {"under the pointer", true, true, false, 0.9},
        {"pressed", true, true, true, 0.7},
        {"disabled under the pointer", false, true, false, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->setEnabled(c.enabled);
        w.moveTo(c.pointerIn ? platform::Point{30, 30} : platform::Point{200, 150});
        EXPECT_EQ(button->mouseIn(), c.pointerIn);
        if (c.pressed) w.world.press();
        EXPECT_NEAR(middle().green, greenUnder(c.opacity), 0.01);
        EXPECT_NEAR(middle().red, c.opacity + greenUnder(c.opacity), 0.01);
        if (c.pressed) w.world.release();
    }
    EXPECT_EQ(actions, 1) << "the pressed case clicked";
}

TEST_F(VXImageButtonTest, ATintDrawsTheImagesShapeInTheTintLightenedByTheMissingOpacity) {
    button->setTintColor(Color{0, 0, 1, 1});
    EXPECT_NEAR(middle().red, 0.3, 0.01) << "at rest: blended 0.3 towards white";
    EXPECT_NEAR(middle().blue, 1.0, 0.01);
    w.moveTo({30, 30});
    EXPECT_NEAR(middle().red, 0.1, 0.01) << "under the pointer: 0.1";
    EXPECT_NEAR(w.colorAt({12, 12}).red, 0.93, 0.01) << "outside the shape the window shows";

    button->setTintColor(std::nullopt);
    button->setState(1);
    EXPECT_NEAR(middle().blue, 0.9 + greenUnder(0.9), 0.01) << "an on button shows its alternate image";
}

TEST_F(VXImageButtonTest, LeavingHidingAndChangingWindowsEachClearTheHover) {
    const auto hovered = [&] {
        w.moveTo({200, 150});
        w.moveTo({30, 30});
        return button->mouseIn();
    };
    ASSERT_TRUE(hovered());
    w.moveTo({200, 150});
    EXPECT_FALSE(button->mouseIn()) << "left";

    ASSERT_TRUE(hovered());
    button->setHidden(true);
    EXPECT_FALSE(button->mouseIn()) << "hidden";
    button->setHidden(false);

    ASSERT_TRUE(hovered());
    platform::Window other(Rect(600, 600, 100, 100));
    other.setContentView(std::make_shared<platform::View>());
    other.contentView()->addSubview(button);
    EXPECT_FALSE(button->mouseIn()) << "moved to another window";
}

}  // namespace
