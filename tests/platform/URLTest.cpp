#include "platform/foundation/URL.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::URL;

TEST(URL, OnlyWholeAbsoluteAddressesAreURLs) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"https://example.com/a?b=c#d", true},
        {"mailto:someone@example.com", true},
        {"file:///tmp/a%20b", true},
        {"/tmp/a", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"", false},
        {std::string("https://a.com/\0x", 16), false},
    };
    for (const auto& c : cases) EXPECT_EQ(URL::make(c.text).has_value(), c.valid) << c.text;
}

TEST(URL, FileAddressesRoundTripTheirPaths) {
    for (const char* path : {"/Applications/My App #1?.app", "/tmp/100%/r\xC3\xA9sum\xC3\xA9", "/"}) {
        const URL url = URL::fileURL(path);
        EXPECT_TRUE(URL::make(url.string())) << url.string();
        EXPECT_EQ(url.filePath(), std::filesystem::path(path)) << url.string();
    }
    EXPECT_EQ(URL::fileURL("/a/./b/../c").string(), "file:///a/c");
    EXPECT_EQ(URL::make("file:///a%00b")->filePath(), std::nullopt);  // would cut the path short
    EXPECT_EQ(URL::make("file://elsewhere/a")->filePath(), std::nullopt);
    EXPECT_EQ(URL::make("https://example.com/a")->filePath(), std::nullopt);
    EXPECT_EQ(URL::make("HTTPS://example.com/?")->scheme(), "https");
    EXPECT_EQ(URL::make("https://example.com/?")->query(), "");
    EXPECT_EQ(URL::make("https://example.com/")->query(), std::nullopt);
}

}  // namespace
