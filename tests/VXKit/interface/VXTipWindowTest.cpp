#include "VXKit/interface/VXTipWindow.h"

#include "platform/ui/Graphics.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;

// On one 1440 × 900 screen the tip hangs 40 points below the pointer, rises above it near the
// bottom edge and turns left near the right edge, the edges themselves included.
TEST(VXTipWindow, StandsBelowThePointerAndTurnsAwayFromTheEdges) {
    TestDesktop desktop;
    VXTipWindow tip;
    const double w = platform::Graphics::sizeOfString("Double", VXTipWindow::tipFont()).width + 6;
    struct Case {
        const char* name;
        Point pointer;
        Rect frame;
    };
    const Case cases[] = {
        {"middle", {700, 450}, Rect(700, 410, w, 20)},
        {"near the bottom", {700, 30}, Rect(700, 35, w, 20)},
        {"near the right edge", {1440 - w / 2, 450}, Rect(1440 - w / 2 - w, 410, w, 20)},
        {"bottom right corner", {1435, 10}, Rect(1435 - w, 15, w, 20)},
        {"on the right edge", {1440, 450}, Rect(1440 - w, 410, w, 20)},
        {"on the bottom row", {700, 0}, Rect(700, 5, w, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tip.prepareWithText("Double", c.pointer);
        EXPECT_EQ(tip.frame(), c.frame);
    }
    EXPECT_EQ(tip.tipView().text(), "Double");
    EXPECT_TRUE(tip.ignoresMouseEvents());
    EXPECT_EQ(tip.level(), platform::windowLevel(platform::WindowLevelKey::screenSaver) - 9);
}

TEST(VXTipWindow, WithNoScreensItStillHangsBelowThePointer) {
    TestDesktop desktop({.screens = {}});
    VXTipWindow tip;
    tip.prepareWithText("Tip", {5, 5});
    EXPECT_EQ(tip.frame().origin, (Point{5, -35}));
}
