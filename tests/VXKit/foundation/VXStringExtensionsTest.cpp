#include "VXKit/foundation/VXCodePointClasses.h"
#include "VXKit/foundation/VXStringExtensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(VXStringExtensions, QueryStringsAndDecoding) {
    EXPECT_EQ(parseQuery("a=1&&b&a=2"), (VXQueryDictionary{{"a", "2"}, {"b", ""}}));
    EXPECT_EQ(parseQuery("a+b=c%20d"), (VXQueryDictionary{{"a b", "c d"}}));
    EXPECT_EQ(parseQuery("x=1=2&%zz=3&y=1&y=%4"),
              (VXQueryDictionary{{"x", "1=2"}}));  // bad key skipped, bad value removes
    EXPECT_EQ(parseQuery(""), VXQueryDictionary{});
    const struct {
        const char* encoded;
        std::optional<std::string> decoded;
    } cases[] = {
        {"a+b%2B%C3%A9", "a b+\xC3\xA9"},
        {"100%", std::nullopt},
        {"%4", std::nullopt},
        {"%g0", std::nullopt},
        {"%FF", std::nullopt},  // not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(urlDecode(c.encoded), c.decoded) << c.encoded;
}

TEST(VXStringExtensions, PrefixesTrimsAndRemovals) {
    EXPECT_EQ(removePrefix("SPShortcut.OnOff", "SPShortcut."), "OnOff");
    EXPECT_EQ(removePrefix("OnOff", "SPShortcut."), std::nullopt);
    EXPECT_EQ(removePrefix("abc", ""), "abc");
    EXPECT_EQ(trimSpaces(" \t a b \xC2\xA0\n"), "a b \xC2\xA0\n");  // line ends stay; no-break space is a space
    EXPECT_EQ(trimSpaces("\xC2\xA0 a \t"), "a");
    EXPECT_EQ(trimSpacesAndNewlines("\r\n a b \xE2\x80\xA8\t"), "a b");
    EXPECT_EQ(trimSpacesAndNewlines(" \n "), "");
    EXPECT_EQ(stringByRemovingCharactersInSet("a-b_c\xC3\xA9-", U"-\u00E9"), "ab_c");
}

TEST(VXStringExtensions, CharacterAndWordCounts) {
    const std::string eAcute = "e\xCC\x81";                                 // e and a combining acute accent
    const std::string ideographs = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";  // three CJK ideographs
    const std::string face = "\xF0\x9F\x98\x80";                            // outside the basic plane
    const struct {
        std::string text;
        size_t characters;
        bool chinese;
        size_t words;
    } cases[] = {
        {"hello world", 11, false, 2},
        {"caf\xC3\xA9", 4, false, 1},  // precomposed: the length in UTF-16 units
        {eAcute + "t" + eAcute, 3, false, 1},
        {face, 1, false, 1},
        {ideographs, 3, true, 3},
        {"abcdefgh" + std::string("\xE4\xB8\xAD\xE6\x96\x87"), 10, true, 10},  // length 10, 2 ideographs
        {"abcdefghi" + std::string("\xE4\xB8\xAD"), 10, false, 1},             // 1 is not more than a tenth
        {"  \n", 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(characterCount(c.text), c.characters);
        EXPECT_EQ(stringIsChinese(c.text), c.chinese);
        EXPECT_EQ(wordCount(c.text), c.words);
    }
    EXPECT_EQ(wordCount("ab cd", true), 4u);
    EXPECT_TRUE(VXIsCJKCodePoint(0x2B81D));
    EXPECT_FALSE(VXIsCJKCodePoint(0x9FCD));
    EXPECT_TRUE(VXHasCodePointFrom0300(eAcute));
    EXPECT_FALSE(VXHasCodePointAbove303F(eAcute));
}

TEST(VXStringExtensions, HexNumbers) {
    const struct {
        const char* text;
        uint64_t value;
    } cases[] = {{"80", 128}, {"  0xFf", 255}, {"1fz9", 31}, {"zz", 0}, {"", 0}, {"0x", 0}, {"100000000", 0xFFFFFFFF}};
    for (const auto& c : cases) EXPECT_EQ(hexIntegerValue(c.text), c.value) << c.text;
    EXPECT_DOUBLE_EQ(hexColorValue("80"), 128 / 255.0);
    EXPECT_DOUBLE_EQ(hexColorValue("ff"), 1.0);
}

TEST(VXStringExtensions, WholeStringAddresses) {
    const struct {
        const char* text;
        std::optional<std::string> url;
    } cases[] = {
        {"  https://example.com/a?b=1  \n", "https://example.com/a?b=1"},
        {"www.example.org/help", "http://www.example.org/help"},
        {"someone@example.com", "mailto:someone@example.com"},
        {"see https://example.com", std::nullopt},
        {"https://example.com.", std::nullopt},  // the full stop is not part of the link
        {"https://example.com/a b", std::nullopt},
        {"word", std::nullopt},
        {"   ", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = URLValue(c.text);
        EXPECT_EQ(url ? std::optional(url->string()) : std::nullopt, c.url) << c.text;
    }
}

TEST(VXStringExtensions, TimeStamps) {
    // Seconds since 2001-01-01T00:00:00Z.
    const double kStamp = 315532800 + 3600;  // 2011-01-01T01:00:00Z
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"2011-01-01T01:00:00Z", kStamp},
        {"2011-01-01t01:00:00z", kStamp},
        {"2011-01-01T02:00:00+0100", kStamp},
        {"2011-01-01T01:00:00.250Z", kStamp + 0.25},
        {"2011-01-01T01:00:00", kStamp},  // no offset: UTC
        {"2011-01-01T01:00", std::nullopt},
        {"2011-13-01T01:00:00Z", std::nullopt},
        {"2011-01-01T01:00:00Z trailing", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = RFC3339DateValue(c.text);
        EXPECT_EQ(date ? std::optional(date->secondsSinceReferenceDate) : std::nullopt, c.seconds) << c.text;
    }
}

}  // namespace
