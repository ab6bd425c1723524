#include "VXKit/services/VXBase32.h"
#include "VXKit/services/VXDynDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Tags = VXDynDecoder::Tags;

// The encoding the system uses for dynamic identifiers: five bits at a time, most significant
// first, the last group padded with zero bits, no padding characters.
std::string encode(std::string_view bytes) {
    static constexpr std::string_view kAlphabet = "abcdefghkmnpqrstuvwxyz0123456789";
    std::string text;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = buffer << 8 | byte;
        for (bits += 8; bits >= 5; bits -= 5) text += kAlphabet[(buffer >> (bits - 5)) & 31];
    }
    if (bits > 0) text += kAlphabet[(buffer << (5 - bits)) & 31];
    return text;
}

std::string dynamic(std::string_view tags) { return "dyn.a" + encode(tags); }

// The decoded tags of an identifier that decodes.
std::shared_ptr<const Tags> decoded(const std::string& identifier) {
    auto tags = VXDynDecoder::decodeUTI(identifier);
    EXPECT_TRUE(tags.ok()) << tags.error().message;
    return tags.ok() ? *tags : std::make_shared<const Tags>();
}

TEST(VXBase32Test, Decoding) {
    const struct {
        std::string text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"", {}},
        {"aaaaaaaa", {0, 0, 0, 0, 0}},
        {"99999999", {0xff, 0xff, 0xff, 0xff, 0xff}},
        {"9", {}},  // one value is not a whole byte
        {"99", {0xff}},
        {"999", {0xff}},
        {"9999", {0xff, 0xff}},
        {"b9999999"
         "9",
         {0x0f, 0xff, 0xff, 0xff, 0xff}},  // a second group of one value adds nothing
        // The letters i, j, l, o, upper case, spaces, line breaks and "=" have no value.
        {"ijlo 9A\n9=Z", {0xff}},
        {"k", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(VXBase32Decode(c.text), c.bytes) << c.text;
}

TEST(VXBase32Test, RoundTripsAndBadInput) {
    std::mt19937 random(7);
    for (size_t length = 0; length < 40; ++length) {
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(random() % 128);
        EXPECT_EQ(VXStringByDecodingBase32String(encode(bytes)), bytes) << length;
    }
    EXPECT_EQ(VXStringByDecodingBase32String(encode("\xff\x80")), std::nullopt);  // not ASCII text
    EXPECT_EQ(VXStringByDecodingBase32String("h62d4rv4ge8\xc3\xa4"), "");         // not ASCII input
    EXPECT_EQ(VXStringByDecodingBase32String(""), "");
}

TEST(VXDynDecoderTest, TagsOfDynamicIdentifiers) {
    const struct {
        std::string tags;
        Tags decoded;
    } cases[] = {
        {"?0=6:1=txt", {{"UTTypeConformsTo", {"public.data"}}, {"public.filename-extension", {"txt"}}}},
        {"?0=7,8:4=NSStringPboardType",
         {{"UTTypeConformsTo", {"public.text", "public.plain-text"}},
          {"com.apple.nspboard-type", {"NSStringPboardType"}}}},
        // Escaped separators stay in their piece and lose the backslash.
        {"?1=a\\,b,c", {{"public.filename-extension", {"a,b", "c"}}}},
        {"?my\\:tag\\=x=v\\:1", {{"my:tag=x", {"v:1"}}}},
        // Fields without exactly one unescaped "=" are skipped; a later tag replaces an earlier one.
        {"?novalue:a=b=c:1=old:1=new", {{"public.filename-extension", {"new"}}}},
        // Empty pieces and stray backslashes drop out.
        {"?::1=,,x,:\\", {{"public.filename-extension", {"x"}}}},
        {"0=6", {}},  // the tags must start with "?"
    };
    for (const auto& c : cases) EXPECT_EQ(*decoded(dynamic(c.tags)), c.decoded) << c.tags;
    EXPECT_EQ(*decoded("dyn.ah62d4rv4ge81k8dy"),
              (Tags{{"UTTypeConformsTo", {"public.data"}}, {"public.filename-extension", {"txt"}}}));
}

TEST(VXDynDecoderTest, ResultsAreKeptWhetherOrNotTheIdentifierIsDynamic) {
    for (const std::string& identifier :
         std::vector<std::string>{"public.plain-text", "dyn.a", dynamic("?1=md"), "dyn.a" + encode("\xff?")}) {
        const auto first = decoded(identifier);
        EXPECT_EQ(decoded(identifier), first) << identifier;
        EXPECT_EQ(first->empty(), identifier != dynamic("?1=md")) << identifier;
    }
}

// Whoever hands in identifiers cannot make the kept results grow: the oldest go, long ones are
// never kept, and a result handed out stays whole after it went.
TEST(VXDynDecoderTest, TheKeptResultsAreBounded) {
    const auto oldest = decoded(dynamic("?1=first"));
    for (size_t i = 0; i < VXDynDecoder::kCacheSize; ++i) decoded(dynamic("?1=x" + std::to_string(i)));
    EXPECT_NE(decoded(dynamic("?1=first")), oldest) << "the oldest went";
    EXPECT_EQ(*oldest, (Tags{{"public.filename-extension", {"first"}}}));
    const auto newest = decoded(dynamic("?1=x" + std::to_string(VXDynDecoder::kCacheSize - 1)));
    EXPECT_EQ(decoded(dynamic("?1=x" + std::to_string(VXDynDecoder::kCacheSize - 1))), newest);

    const std::string huge = dynamic("?1=" + std::string(VXDynDecoder::kMaxCachedIdentifierBytes, 'y'));
    EXPECT_NE(decoded(huge), decoded(huge)) << "too long to keep";
    EXPECT_EQ(decoded(huge)->at("public.filename-extension").front().size(), VXDynDecoder::kMaxCachedIdentifierBytes);
}

// A field too long for the searches that split it (each character of it costs the matcher
// backtracking memory) is reported, never read as no tags at all; its neighbours decode.
TEST(VXDynDecoderTest, AnIdentifierWhoseFieldsCannotBeSplitIsUndecodable) {
    const std::string longField = "?1=" + std::string(300000, 'y');
    const std::string identifier = dynamic(longField + ":3=text/plain");
    const auto tags = VXDynDecoder::decodeUTI(identifier);
    ASSERT_FALSE(tags.ok()) << "read as " << (*tags)->size() << " tags";
    EXPECT_TRUE(tags.error().message.starts_with("undecodable: the search gave up")) << tags.error().message;
    EXPECT_FALSE(VXDynDecoder::decodeUTI(identifier).ok()) << "the failure is not kept as an answer";
    EXPECT_EQ(*decoded(dynamic("?1=" + std::string(1000, 'y') + ":3=text/plain")),
              (Tags{{"public.filename-extension", {std::string(1000, 'y')}}, {"public.mime-type", {"text/plain"}}}));
}

}  // namespace
