#include "SmallViewsWorld.h"

#include "VXKit/VXSugarButton.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;

namespace {

// A sugar button at (10, 10, 80, 24) of the window on a black background; (14, 20) lies in its
// bezel away from the title.
struct VXSugarButtonTest : ::testing::Test {
    VXSugarButtonTest() {
        w.window.setBackgroundColor(Color::black());
        button->setTitle("Reset");
        button->setBackgroundColor(Color::white(0.2));
        w.place(button);
    }
    double bezel() { return w.colorAt({14, 20}).red; }
    SmallViewsWorld w;
    std::shared_ptr<VXSugarButton> button = std::make_shared<VXSugarButton>(Rect(10, 10, 80, 24));
};

TEST_F(VXSugarButtonTest, GlowsUnderThePointerAndDarkensWhilePressed) {
    EXPECT_NEAR(bezel(), 0.2, 0.01);
    w.moveTo({14, 20});
    EXPECT_TRUE(button->mouseIn());
    EXPECT_NEAR(bezel(), 0.28, 0.01) << "lightened by 0.1 towards white";
    w.world.press();
    EXPECT_NEAR(bezel(), 0.28 * 0.65, 0.01) << "under black at 0.35";
    EXPECT_EQ(button->cell().interiorColor(), Color::white(0.6)) << "the title 0.4 towards black";
    w.world.release();

    button->setHidden(true);
    button->setHidden(false);
    EXPECT_NEAR(bezel(), 0.2, 0.01) << "hiding ends the glow";
    button->setEnabled(false);
    EXPECT_EQ(button->cell().interiorColor(), Color::white(0.6))
        << "a disabled title is blended too";
    EXPECT_FALSE(button->cell().isHighlighted());
}

TEST_F(VXSugarButtonTest, StartsAsADarkRoundRectPushButtonWithWhiteText) {
    VXSugarButton plain;
    EXPECT_EQ(plain.backgroundColor(), Color::white(0.1));
    EXPECT_EQ(plain.textColor(), Color::white(1));
    EXPECT_FALSE(plain.glowGolor());
    EXPECT_EQ(plain.cell().bezelStyle(), platform::ButtonCell::kBezelRoundRect);
    EXPECT_EQ(plain.cell().buttonType(), platform::ButtonCell::ButtonType::momentaryPushIn);
    EXPECT_TRUE(plain.isFlipped());

    plain.setGlowGolor(Color{1, 1, 0, 1});
    ASSERT_TRUE(plain.cell().titleAttributes().shadow);
    EXPECT_EQ(plain.cell().titleAttributes().shadow->color, (Color{1, 1, 0, 1}))
        << "the glow colour lights the title";
}

}  // namespace
