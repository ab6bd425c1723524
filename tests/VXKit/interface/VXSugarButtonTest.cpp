#include "tests/VXKit/interface/SmallViewsWorld.h"

#include "VXKit/interface/VXSugarButton.h"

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
    EXPECT_EQ(button->cell().interiorColor(), Color::white(0.6)) << "a disabled title is blended too";
    EXPECT_FALSE(button->cell().isHighlighted());
    w.moveTo({150, 150});
    w.moveTo({14, 20});
    EXPECT_NEAR(bezel(), 0.2, 0.01) << "a disabled button does not light up";
}

// The body casts its soft shadow downwards inside the button's frame: below the body the window's
// white darkens, fading towards the frame's edge, and the shadow never reaches the body's colour.
TEST_F(VXSugarButtonTest, CastsASoftShadowBelowItsBody) {
    w.window.setBackgroundColor(Color::white(1));
    const double justBelow = w.colorAt({50, 12}).red, edge = w.colorAt({50, 10}).red;
    EXPECT_LT(justBelow, 0.9) << "shadowed";
    EXPECT_GT(justBelow, 0.4) << "softer than the body";
    EXPECT_GT(edge, justBelow) << "fading away from the body";
    EXPECT_NEAR(w.colorAt({14, 22}).red, 0.2, 0.01) << "the body";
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
    EXPECT_EQ(plain.cell().titleAttributes().shadow->color, (Color{1, 1, 0, 1})) << "the glow colour lights the title";
}

}  // namespace
