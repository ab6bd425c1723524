#include "VXKit/services/VXRegexUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The answer of a search that must not give up.
template <typename T>
T answered(const platform::Result<T>& result) {
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.ok() ? *result : T{};
}

TEST(VXRegexUtilsTest, CaptureComponentsHaveOneTextPerGroupEvenForGroupsThatTookNoPart) {
    const struct {
        const char *text, *pattern;
        Texts expected;
    } cases[] = {
        {"ab12", "([a-z]+)([0-9]+)?", {"ab12", "ab", "12"}},
        {"ab", "([a-z]+)([0-9]+)?", {"ab", "ab", ""}},
        {"x1 y2", "([a-z])([0-9])", {"x1", "x", "1"}},  // the first match only
        {"123", "([a-z]+)", {}},
        {"abc", "[a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(answered(vx_captureComponentsMatchedByRegex(c.text, c.pattern)), c.expected);
    }
}

TEST(VXRegexUtilsTest, EveryMatchOverTheWholeTextComesInOrder) {
    EXPECT_EQ(answered(vx_componentsMatchedByRegex("a:b\\:c:d", "((?:[^:\\\\]|\\\\.)+)")), (Texts{"a", "b\\:c", "d"}));
    EXPECT_EQ(answered(vx_arrayOfCaptureComponentsMatchedByRegex("k1=v1;k2=", "(\\w+)=(\\w+)?")),
              (std::vector<Texts>{{"k1=v1", "k1", "v1"}, {"k2=", "k2", ""}}));
    // Empty matches step on instead of repeating.
    EXPECT_EQ(answered(vx_componentsMatchedByRegex("ab", "x*")), (Texts{"", "", ""}));
}

TEST(VXRegexUtilsTest, RangesCountUTF16Units) {
    // "é" is one unit, the emoji two.
    const std::string text = "é😀ab😀ab";
    const auto found = answered(vx_componentsAndRangesMatchedByRegex(text, "ab"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (VXMatchAndRange{"ab", {3, 2}}));
    EXPECT_EQ(found[1], (VXMatchAndRange{"ab", {7, 2}}));
    EXPECT_EQ(VXSubstringWithRange(text, {1, 2}), "😀");
    EXPECT_EQ(answered(vx_componentsMatchedByRegex(text, ".")), (Texts{"é", "😀", "a", "b", "😀", "a", "b"}));
}

TEST(VXRegexUtilsTest, SubstringOfARangeOutsideTheTextIsEmpty) {
    const struct {
        VXRange range;
        const char* expected;
    } cases[] = {
        {{0, 3}, "abc"},        {{1, 1}, "b"}, {{3, 0}, ""},          {{2, 2}, ""},
        {{kVXNotFound, 0}, ""}, {{4, 0}, ""},  {{1, UINT64_MAX}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.location) + "+" + std::to_string(c.range.length));
        EXPECT_EQ(VXSubstringWithRange("abc", c.range), c.expected);
    }
}

TEST(VXRegexUtilsTest, APatternThatDoesNotCompileMatchesNothing) {
    for (const char* pattern : {"[a", "(ab", "a{2,1}", "*"}) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(vx_isRegexValid(pattern));
        EXPECT_EQ(VXRegexWithPattern(pattern), nullptr);
        EXPECT_FALSE(answered(vx_isMatchedByRegex("[a(ab*", pattern)));
        EXPECT_TRUE(answered(vx_componentsAndRangesMatchedByRegex("[a(ab*", pattern)).empty());
        EXPECT_TRUE(answered(vx_arrayOfCaptureComponentsMatchedByRegex("[a(ab*", pattern)).empty());
    }
    EXPECT_TRUE(vx_isRegexValid("^\\d{1,17}$"));
}

TEST(VXRegexUtilsTest, MatchesAnywhereInTheTextInTheICUSyntax) {
    const struct {
        const char *text, *pattern;
        bool matched;
    } cases[] = {
        {"xx12yy", "\\d+", true},   {"xxyy", "\\d+", false}, {"٣", "^\\d$", true},  // digits of any script
        {"line\n", "^line$", true},                                                 // "$" also before a final line end
        {"ABC", "abc", false},                                                      // no options: case matters
        {"ABC", "(?i)abc", true},   {"", "^$", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(answered(vx_isMatchedByRegex(c.text, c.pattern)), c.matched);
    }
}

// Patterns and texts from outside may need more time or backtracking memory than a search may
// take: such a search ends soon and says that it gave up, since the text it had not yet looked at
// may match. Ordinary long searches still run to their end.
TEST(VXRegexUtilsTest, ASearchThatGivesUpSaysSoInsteadOfAnsweringNoMatch) {
    const std::string letters(26, 'a');
    const struct {
        std::string text, pattern;
        std::optional<bool> matched;  // nothing: the search gives up
    } cases[] = {
        {letters + "!", "^(a+)+$", std::nullopt},
        {letters + "!", "^(a|a)*$", std::nullopt},
        {letters + "!", "(a*)*b", std::nullopt},
        {std::string(1000000, 'x') + "needle", "^(?:x|y)*needle$", std::nullopt},
        {std::string(300000, 'x') + "needle", "^(?:x|y)*needle$", true},
        {std::string(50000, 'a'), "^a+$", true},
        {std::string(50000, 'a') + "b", "(?:a|b)+b", true},
        {std::string(1000000, 'a'), "b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " over " + std::to_string(c.text.size()) + " letters");
        const auto started = std::chrono::steady_clock::now();
        const auto matched = vx_isMatchedByRegex(c.text, c.pattern);
        const auto components = vx_componentsMatchedByRegex(c.text, c.pattern);
        const auto captures = vx_arrayOfCaptureComponentsMatchedByRegex(c.text, c.pattern);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
        if (!c.matched) {
            ASSERT_FALSE(matched.ok()) << "answered " << *matched;
            EXPECT_TRUE(matched.error().message.starts_with("the search gave up: ")) << matched.error().message;
            EXPECT_FALSE(components.ok());
            EXPECT_FALSE(captures.ok());
            EXPECT_FALSE(vx_captureComponentsMatchedByRegex(c.text, c.pattern).ok());
            EXPECT_FALSE(vx_componentsAndRangesMatchedByRegex(c.text, c.pattern).ok());
        } else {
            EXPECT_EQ(answered(matched), *c.matched);
            EXPECT_EQ(answered(components).empty(), !*c.matched);
            EXPECT_EQ(answered(captures).size(), answered(components).size());
        }
    }
}

}  // namespace
