#include "VXKit/interface/VXPopupWindowButton.h"

#include "tests/VXKit/interface/PopupSession.h"
#include "tests/support/RowName.h"

#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using platform::Point;
using platform::Size;

namespace {

struct Preset {
    double scale;
    bool classic;
    bool legacy;
    double height;
    Point imageOffset;
    Size renderSize;
    double width;
};
const Preset kPresets[] = {
    {0.33, true, false, 24, {9, 4}, {16, 16}, 34},  {0.33, true, true, 24, {2, 2}, {20, 20}, 24},
    {0.33, false, true, 26, {2, 3}, {20, 20}, 24},  {0.9, true, false, 28, {10, 4}, {20, 20}, 40},
    {0.91, true, false, 33, {12, 5}, {23, 23}, 47}, {0, true, false, 20, {7, 3}, {14, 14}, 28},
    {0, false, false, 22, {7, 4}, {14, 14}, 28},
};
// "0_33ClassicLegacy"
std::string presetName(const ::testing::TestParamInfo<Preset>& info) {
    const Preset& c = info.param;
    std::ostringstream words;
    words << c.scale << (c.classic ? " classic" : " modern") << (c.legacy ? " legacy" : "");
    return rowName(words.str());
}

class VXPopupWindowButtonPreset : public ::testing::TestWithParam<Preset> {};

}  // namespace

// The preset a scale picks, in either style, with and without the legacy image offsets, and how
// a 32 × 32 image sizes its button there.
TEST_P(VXPopupWindowButtonPreset, PresetsSizeAnImageButton) {
    const Preset& c = GetParam();
    PopupSession popup;
    popup.setClassicStyle(c.classic);
    VXPopupWindowButton::setLegacyMode(c.legacy);
    VXPopupWindowButton::updateAppearance(c.scale);
    VXPopupWindowButton button;
    button.setImage(platform::Image(Size{32, 32}));
    EXPECT_EQ(VXPopupWindowButton::buttonHeight(), c.height);
    EXPECT_EQ(VXPopupWindowButton::imageOffset(), c.imageOffset);
    EXPECT_EQ(button.renderSize(), c.renderSize);
    EXPECT_EQ(button.frame().size, (Size{c.width, c.height}));
    VXPopupWindowButton::setLegacyMode(false);
}
INSTANTIATE_TEST_SUITE_P(, VXPopupWindowButtonPreset, ::testing::ValuesIn(kPresets), presetName);

// A title button is as wide as its title in the preset's (bold, in the classic style) font plus
// the text position's x on both sides, rounded down.
TEST(VXPopupWindowButton, ATitleSizesItsButton) {
    PopupSession popup;
    VXPopupWindowButton::updateAppearance(0.5);
    const platform::TextAttributes attributes = VXPopupWindowButton::textAttributes();
    EXPECT_EQ(attributes.font, platform::Font::boldSystem(13));
    EXPECT_EQ(attributes.color, VXPopupWindow::popupForegroundColor());
    VXPopupWindowButton button;
    button.setTitle("Click");
    const double drawn = platform::Graphics::sizeOfString("Click", attributes.font).width;
    EXPECT_EQ(button.frame().size, (Size{std::floor(22 + drawn), 24}));
}

// Only a number overrides the preset's nub, at every preset, and only within a nub of no size
// and a hundred points.
TEST(VXPopupWindowButton, OnlyANumberInRangeOverridesTheNubSize) {
    PopupSession popup;
    popup.desktop.session.defaults().setObject("PopupDistanceOverride", platform::Value("20"));
    VXPopupWindowButton::updateAppearance(0.5);
    EXPECT_EQ(VXPopupWindowButton::nubSize(), 11);
    popup.desktop.session.defaults().setObject("PopupDistanceOverride", platform::Value(20));
    for (double scale : {0.0, 0.5, 0.7, 1.0}) {
        VXPopupWindowButton::updateAppearance(scale);
        EXPECT_EQ(VXPopupWindowButton::nubSize(), 20) << scale;
    }
    const std::pair<double, double> clamped[] = {{-5, 0}, {1e9, 100}, {NAN, 11}, {INFINITY, 11}};
    for (const auto& [stored, nub] : clamped) {
        popup.desktop.session.defaults().setObject("PopupDistanceOverride", platform::Value(stored));
        VXPopupWindowButton::updateAppearance(0.5);
        EXPECT_EQ(VXPopupWindowButton::nubSize(), nub) << stored;
    }
}
