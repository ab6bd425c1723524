#include "VXKit/services/VXColorExtensions.h"

#include <gtest/gtest.h>

namespace {

using platform::Color;

TEST(VXColorExtensionsTest, ReadsSixOrEightHexadecimalDigitsAndGivesWhiteForAnythingElse) {
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"#FF8000", {1, 128 / 255.0, 0, 1}}, {" #ff800080 ", {1, 128 / 255.0, 0, 128 / 255.0}},
        {"##00ff00#", {0, 1, 0, 1}},         {"#F80", Color::white(1)},
        {"#FF80001", Color::white(1)},       {"#GG8000", Color::white(1)},
        {"FF 8000", Color::white(1)},        {"", Color::white(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color color = VXColorExtensions::colorWithHexString(c.text);
        EXPECT_DOUBLE_EQ(color.red, c.expected.red);
        EXPECT_DOUBLE_EQ(color.green, c.expected.green);
        EXPECT_DOUBLE_EQ(color.blue, c.expected.blue);
        EXPECT_DOUBLE_EQ(color.alpha, c.expected.alpha);
    }
}

}  // namespace
