#include "VXKit/interface/VXPopupWindow.h"

#include "VXKit/interface/VXPopupWindowBorderView.h"

#include "tests/VXKit/interface/PopupSession.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// Buttons 40, 40, 56 and 40 wide at the 24-point preset (image offset 9 on each side).
VXPopupWindow::Buttons fourButtons() {
    VXPopupWindow::Buttons buttons;
    for (double imageWidth : {22.0, 22.0, 38.0, 22.0}) {
        auto button = std::make_shared<VXPopupWindowButton>();
        button->setImage(platform::Image(Size{imageWidth, 16}));
        buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

namespace {

struct RowLayout {
    const char* what;
    bool classic;
    int nubPosition;
    Size box;
    Point firstOrigin;
    Point lastOrigin;
};
const RowLayout kRowLayouts[] = {
    {"classic, the nub at the bottom", true, VXNubPositionBottom, {178, 26}, {1, 12}, {137, 12}},
    {"classic, the nub at the top", true, VXNubPositionTop, {178, 26}, {1, 1}, {137, 1}},
    {"modern, the nub at the bottom", false, VXNubPositionBottom, {176, 26}, {0, 11}, {136, 11}},
};

class VXPopupWindowRow : public ::testing::TestWithParam<RowLayout> {};

}  // namespace

// The row stands in the box, inset by a point in the classic style, above the nub when the
// nub is at the bottom.
TEST_P(VXPopupWindowRow, LaysTheRowOutInTheBox) {
    const RowLayout& c = GetParam();
    PopupSession popup;
    popup.setClassicStyle(c.classic);
    VXPopupWindowButton::updateAppearance(0.33);
    VXPopupWindow window;
    window.setNubSize(VXPopupWindowButton::nubSize());
    window.setNubPosition(c.nubPosition);
    const VXPopupWindow::Buttons buttons = fourButtons();
    EXPECT_TRUE(window.setUpButtons(buttons, {700, 450}));
    EXPECT_EQ(window.boxSize(), c.box);
    EXPECT_EQ(buttons.front()->frame().origin, c.firstOrigin);
    EXPECT_EQ(buttons.back()->frame().origin, c.lastOrigin);
    EXPECT_EQ(window.currentButtons(), buttons);
    EXPECT_EQ(window.frame().size, (Size{c.box.width, c.box.height + 11}));
    // The same row again keeps the size; a shorter one drops the old buttons.
    EXPECT_FALSE(window.setUpButtons(buttons, {700, 450}));
    EXPECT_TRUE(window.setUpButtons({buttons[0]}, {700, 450}));
    EXPECT_EQ(buttons[1]->superview(), nullptr);
    EXPECT_EQ(buttons[0]->superview(), window.contentView());
    EXPECT_EQ(window.contentView()->subviews().back().get(), &window.borderView());
    EXPECT_EQ(window.borderView().frame(), window.contentView()->bounds());
}
INSTANTIATE_TEST_SUITE_P(, VXPopupWindowRow, ::testing::ValuesIn(kRowLayouts), rowsNamedBy(&RowLayout::what));

// Above the location unless the whole window would not fit between it and the screen's top;
// below it unless it would not fit above the bottom. Whichever side is chosen, the window stays
// within the screen's height, and a location on the screen's top row is still on the screen:
// the row is centred on it rather than pushed aside as if the screen were elsewhere.
TEST(VXPopupWindow, TurnsRoundNearTheScreensEdges) {
    PopupSession popup;
    VXPopupWindowButton::updateAppearance(0.5);  // 24-point buttons, an 11-point nub: 37 high
    VXPopupWindow window;
    window.setNubSize(VXPopupWindowButton::nubSize());
    struct Case {
        int preferred;
        Point location;
        int expected;
    };
    const Case cases[] = {
        {VXNubPositionBottom, {700, 450}, VXNubPositionBottom}, {VXNubPositionBottom, {700, 861}, VXNubPositionBottom},
        {VXNubPositionBottom, {700, 863}, VXNubPositionTop},    {VXNubPositionBottom, {700, 900}, VXNubPositionTop},
        {VXNubPositionBottom, {1440, 900}, VXNubPositionTop},   {VXNubPositionBottom, {0, 900}, VXNubPositionTop},
        {VXNubPositionTop, {700, 450}, VXNubPositionTop},       {VXNubPositionTop, {700, 39}, VXNubPositionTop},
        {VXNubPositionTop, {700, 37}, VXNubPositionBottom},     {VXNubPositionTop, {1440, 0}, VXNubPositionBottom},
    };
    const Rect screen(0, 0, 1440, 900);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preferred << " at " << c.location.x << ", " << c.location.y);
        window.setPreferredNubPosition(c.preferred);
        window.preparePopupWithButtons(fourButtons(), c.location);
        EXPECT_EQ(window.nubPosition(), c.expected);
        const Rect f = window.frame();
        if (c.location.x == 700) {
            EXPECT_EQ(window.nubOffset(), 89);
        }
        EXPECT_GE(f.minY(), screen.minY());
        EXPECT_LE(f.maxY(), screen.maxY());
    }
    window.setFake(true);
    window.setNubPosition(VXNubPositionBottom);
    EXPECT_EQ(window.nubPositionForLocation({700, 10}), VXNubPositionBottom);
}

// Shown: ordered in, fading to the initial alpha, taking the mouse; the pointer inside makes it
// fuller; taken away it ignores the mouse, cannot be key and leaves the screen once faded.
TEST(VXPopupWindow, FadesInAndOut) {
    PopupSession popup;
    VXPopupWindow window;
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.ignoresMouseEvents());
    window.preparePopupWithButtons(fourButtons(), {700, 450});
    window.showPopupInKeyboardMode(true);
    EXPECT_TRUE(window.canBecomeKeyWindow());
    popup.rest(0.1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.ignoresMouseEvents());
    EXPECT_NEAR(window.alphaValue(), 0.4, 1e-6);
    window.makeFullAlpha();
    popup.rest(0.1);
    EXPECT_NEAR(window.alphaValue(), 0.9, 1e-6);

    window.fadeOutQuickly(false);
    EXPECT_TRUE(window.ignoresMouseEvents());
    EXPECT_FALSE(window.canBecomeKeyWindow());
    popup.rest(0.2);
    EXPECT_TRUE(window.isVisible());
    popup.rest(0.2);
    EXPECT_FALSE(window.isVisible());
}

// A row of the same width replaces the buttons in place; another width shows the pop-up anew.
TEST(VXPopupWindow, ChangingTheButtonsKeepsTheWindowWhenTheWidthStays) {
    PopupSession popup;
    VXPopupWindow window;
    VXPopupWindow::Buttons first = fourButtons();
    window.preparePopupWithButtons(first, {700, 450});
    window.showPopup();
    window.makeFullAlpha();
    popup.rest(0.2);
    window.changeButtons(fourButtons(), {700, 450});
    EXPECT_TRUE(window.isVisible());
    EXPECT_NEAR(window.alphaValue(), 0.9, 1e-6);
    EXPECT_EQ(first[0]->superview(), nullptr);

    window.changeButtons({first[0]}, {700, 450});
    popup.rest(0.2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_NEAR(window.alphaValue(), 0.4, 1e-6);
}

// The alphas are read at every call and kept to what a window can take.
TEST(VXPopupWindow, TheAlphasStayBetweenNoneAndFull) {
    PopupSession popup;
    const std::pair<platform::Value, double> cases[] = {{0.5, 0.5}, {7, 1}, {-3, 0}, {"a lot", 0}};
    for (const auto& [stored, alpha] : cases) {
        popup.desktop.session.defaults().setObject("VXPopupInitialAlpha", stored);
        popup.desktop.session.defaults().setObject("VXPopupFullAlpha", stored);
        EXPECT_NEAR(VXPopupWindow::initialAlpha(), alpha, 1e-6);
        EXPECT_NEAR(VXPopupWindow::fullAlpha(), alpha, 1e-6);
    }
}

TEST(VXPopupWindow, TheHighlightFollowsTheGraphiteAppearance) {
    PopupSession popup;
    platform::UserDefaults& defaults = popup.desktop.session.defaults();
    const platform::Color blue{0.0705882, 0.247059, 0.933333, 1};
    const platform::Color graphite{90.0 / 255, 99.0 / 255, 109.0 / 255, 1};
    EXPECT_EQ(VXPopupWindow::popupHighlightBackgroundColor(), blue);
    defaults.setInteger("AppleAquaColorVariant", 6);
    EXPECT_EQ(VXPopupWindow::popupHighlightBackgroundColor(), graphite);
    defaults.setBool("IgnoreTheme", true);
    EXPECT_EQ(VXPopupWindow::popupHighlightBackgroundColor(), blue);
}
