#include "VXKit/services/VXStrings.h"

#include "VXKit/services/VXRegexUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(VXStringsTest, TruncatesToTheMaximumAndAddsTheSuffixOnlyWhenCut) {
    const struct {
        std::optional<std::string_view> text;
        size_t maximum;
        std::optional<std::string_view> suffix;
        const char* expected;
    } cases[] = {
        {"abcdef", 3, std::nullopt, "abc…"},
        {"abcdef", 6, std::nullopt, "abcdef"},
        {"abcdef", 3, "...", "abc..."},
        {"abcdef", 0, "", ""},
        {std::nullopt, 3, std::nullopt, ""},
        {"é😀b", 2, "", "é"},  // the emoji's two units are never split
        {"é😀b", 3, "", "é😀"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.value_or("(none)")) + " / " + std::to_string(c.maximum));
        EXPECT_EQ(VXTruncatedString(c.text, c.maximum, c.suffix), c.expected);
    }
}

TEST(VXStringsTest, PercentEscapingLeavesATextThatStandsAsOneQueryValueOrPathComponent) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"plain-text_1.2~!*'()", "plain-text_1.2~!*'()"},
        {";/?:@&=+$,", "%3B%2F%3F%3A%40%26%3D%2B%24%2C"},
        {"a b#c%d", "a%20b%23c%25d"},
        {"é", "%C3%A9"},
        {"[]{}|\\^`\"<>", "%5B%5D%7B%7D%7C%5C%5E%60%22%3C%3E"},
    };
    for (const auto& c : cases) EXPECT_EQ(VXPercentEscapedString(c.text), c.expected) << c.text;
}

TEST(VXStringsTest, UUIDsAreNewEachTimeInTheUpperCaseForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string uuid = VXNewUUIDString();
        EXPECT_TRUE(*vx_isMatchedByRegex(uuid, "^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"))
            << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
