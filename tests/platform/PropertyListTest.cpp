#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dictionary;
using platform::PropertyList;
using platform::Value;

namespace {

using Format = PropertyList::Format;

Value roundTrip(const Value& value, Format format) {
    auto bytes = PropertyList::serialize(value, format);
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    if (!bytes) return Value();
    auto back = PropertyList::parse(*bytes);
    EXPECT_TRUE(back.ok()) << back.error().message;
    return back ? *back : Value();
}

// Every kind of value, nested, with the edges of each range.
Value everyKind() {
    return Value::dictionary({
        {"yes", true},
        {"no", false},
        {"zero", 0},
        {"negative", std::numeric_limits<long long>::min()},
        {"largest signed", std::numeric_limits<long long>::max()},
        {"largest unsigned", std::numeric_limits<unsigned long long>::max()},
        {"real", 0.1},
        {"tiny", 5e-324},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"text", "Ünïcødé <&> \"quoted\"\ttab"},
        {"empty text", ""},
        {"data", Data{0, 1, 2, 0xFF, '<'}},
        {"empty data", Data{}},
        {"date", Date{-86400 * 365.0}},
        {"later", Date{7.5e8}},
        {"list", Value::array({1, "two", Value::array({}), Value::dictionary({{"deep", Value::array({3.5})}})})},
        {"empty dictionary", Dictionary{}},
        {"", "empty key"},
    });
}

Value nestedArrays(int depth) {
    Value value = 1;
    for (int i = 0; i < depth; ++i) {
        Value outer = Value::array({});
        outer.asArray()->push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

}  // namespace

TEST(PropertyList, EveryKindRoundTripsInBothFormats) {
    const Value original = everyKind();
    for (Format format : {Format::XML, Format::Binary}) {
        SCOPED_TRACE(format == Format::XML ? "XML" : "binary");
        Value back = roundTrip(original, format);
        EXPECT_EQ(back, original) << back.description();
        EXPECT_TRUE(back.find("largest unsigned")->isUnsigned());
        EXPECT_EQ(back.find("largest unsigned")->unsignedValue(), std::numeric_limits<uint64_t>::max());
        EXPECT_FALSE(back.find("largest signed")->isUnsigned());
        EXPECT_EQ(back.find("negative")->integerValue(), std::numeric_limits<int64_t>::min());
    }
}

TEST(PropertyList, RealEdgesAndDatePrecision) {
    // NaN is not equal to itself, so it is checked apart.
    for (Format format : {Format::XML, Format::Binary}) {
        Value nan = roundTrip(Value::array({std::nan("")}), format);
        ASSERT_TRUE(nan.at(0) && nan.at(0)->isReal());
        EXPECT_TRUE(std::isnan(*nan.at(0)->doubleValue()));
    }
    // Binary keeps microseconds on both sides of the reference date; XML keeps whole seconds.
    for (double seconds : {1234.25, -1234.25, -0.0, 2147483000.5}) {
        Value back = roundTrip(Value::array({Date{seconds}}), Format::Binary);
        ASSERT_TRUE(back.at(0) && back.at(0)->isDate());
        EXPECT_NEAR(back.at(0)->asDate()->secondsSinceReferenceDate, seconds, 1e-6);
    }
    Value xml = roundTrip(Value::array({Date{1234.75}}), Format::XML);
    EXPECT_EQ(*xml.at(0)->asDate(), Date{1234});
}

TEST(PropertyList, WhatTheFormatsCannotHoldIsAnErrorNotALoss) {
    const Value cases[] = {
        Value(),
        Value::array({Value()}),
        Value(std::string("nul\0inside", 10)),
        Value(Dictionary{{std::string("k\0ey", 4), 1}}),
        Value(Date{1e12}),
        Value(Date{std::nan("")}),
        Value("\xFF not UTF-8"),
        Value(Dictionary{{"\xC0\xAF", 1}}),
    };
    for (const Value& value : cases) {
        for (Format format : {Format::XML, Format::Binary})
            EXPECT_FALSE(PropertyList::serialize(value, format).ok()) << value.description();
    }
    EXPECT_FALSE(PropertyList::serialize(nestedArrays(600), Format::Binary).ok());
}

TEST(PropertyList, ReadsKeyedArchiveReferences) {
    auto value = PropertyList::parse(
        "<plist><dict><key>CF$UID</key><integer>7</integer></dict></plist>");
    ASSERT_TRUE(value.ok()) << value.error().message;
    EXPECT_EQ(value->find("CF$UID")->integerValue(), 7);
}

namespace {

using namespace std::string_literals;

std::string bigEndian(uint64_t value, size_t width) {
    std::string out(width, '\0');
    for (size_t i = 0; i < width; ++i) out[width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

struct Layout {
    int offsetSize = 1, refSize = 1;
    std::optional<uint64_t> count = {}, top = {}, tableOffset = {};
    std::vector<uint64_t> offsets = {};  // the true ones when empty
};

// A binary property list from raw objects; the offset table and the trailer can be falsified.
std::string binary(const std::vector<std::string>& objects, Layout trailer = {}) {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const auto& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    if (!trailer.offsets.empty()) offsets = trailer.offsets;
    uint64_t tableOffset = out.size();
    for (uint64_t offset : offsets) out += bigEndian(offset, trailer.offsetSize);
    out += std::string(6, '\0');
    out += static_cast<char>(trailer.offsetSize);
    out += static_cast<char>(trailer.refSize);
    out += bigEndian(trailer.count.value_or(objects.size()), 8);
    out += bigEndian(trailer.top.value_or(0), 8);
    out += bigEndian(trailer.tableOffset.value_or(tableOffset), 8);
    return out;
}

std::string array(std::initializer_list<int> refs) {
    std::string out(1, static_cast<char>(0xA0 | refs.size()));
    for (int ref : refs) out += static_cast<char>(ref);
    return out;
}

std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string out = "<plist>";
    for (int i = 0; i < depth; ++i) out += open;
    for (int i = 0; i < depth; ++i) out += close;
    return out + "</plist>";
}

}  // namespace

TEST(PropertyList, HostileInputGivesAnError) {
    const std::string valid = binary({array({1, 1}), "\x10\x05"});
    ASSERT_TRUE(PropertyList::parse(valid).ok());

    // Each link refers twice to the next: 2^60 objects once expanded.
    std::vector<std::string> doubling;
    for (int i = 0; i < 60; ++i) doubling.push_back(array({i + 1, i + 1}));
    doubling.push_back("\x10\x01");
    // Each level refers to one 200-byte string 2^20 times over.
    std::vector<std::string> sharedString;
    for (int i = 0; i < 20; ++i) sharedString.push_back(array({i + 1, i + 1}));
    sharedString.push_back("\x5F\x10\xC8" + std::string(200, 'x'));
    std::vector<std::string> deepChain;
    for (int i = 0; i < 10000; ++i) {
        std::string link = "\xA1" + bigEndian(i + 1, 2);
        deepChain.push_back(link);
    }
    deepChain.push_back("\x10\x01");

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a property list", "hello, world"},
        {"truncated XML", "<plist><array><string>a</string>"},
        {"XML of a different kind", "<html><body>hi</body></html>"},
        {"stray markup", "<plist><array>< /array></plist>"},
        {"10000-deep XML arrays", nested("<array>", "</array>", 10000)},
        {"10000-deep XML dictionaries", nested("<dict><key>k</key>", "</dict>", 10000)},
        {"deep XML behind closing tags hidden in a comment",
         nested("<array>", "", 400) + "<!--" + nested("", "</array>", 400) + "-->" +
             nested("<array>", "</array>", 10000)},
        {"internal DTD subset", "<!DOCTYPE plist [<!ENTITY a \"<array>\">]><plist>&a;</plist>"},
        {"just the magic", "bplist00"},
        {"truncated binary", valid.substr(0, valid.size() - 5)},
        {"binary cut before its trailer", valid.substr(0, valid.size() - 32)},
        {"bad offset size", binary({array({})}, {.offsetSize = 3})},
        {"offset table outside the file", binary({array({})}, {.tableOffset = 1u << 30})},
        {"offset table into the header", binary({array({})}, {.tableOffset = 2})},
        {"object count beyond the table", binary({array({})}, {.count = 1000})},
        {"huge object count", binary({array({})}, {.count = ~0ull})},
        {"top object out of range", binary({array({})}, {.top = 5})},
        {"reference out of range", binary({array({9})})},
        {"object offset out of range", binary({"\x10\x01"}, {.offsets = {200}})},
        {"object offset into the header", binary({"\x10\x01"}, {.offsets = {3}})},
        {"string longer than the file", binary({"\x5F\x10\xFF" "abc"})},
        {"container longer than the file", binary({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
        {"object refers to itself", binary({array({0})})},
        {"two objects refer to each other", binary({array({1}), array({0})})},
        {"dictionary key refers to its dictionary", binary({"\xD1\x00\x01"s, "\x10\x01"})},
        {"exponential sharing", binary(doubling)},
        {"shared string expanding past the size limit", binary(sharedString)},
        {"10000-deep binary", binary(deepChain, {.offsetSize = 4, .refSize = 2})},
        {"XML date out of range", "<plist><date>2200-01-01T00:00:00Z</date></plist>"},
        {"date out of range", binary({array({1}), "\x33\x7F\xF0\x00\x00\x00\x00\x00\x00"s})},
        {"unknown object type", binary({array({1}), "\x70"})},
        {"dictionary key with a NUL", binary({"\xD1\x01\x02"s, "\x52k\0"s, "\x10\x01"})},
        {"dictionary key that is no string", binary({"\xD1\x01\x01"s, "\x10\x01"})},
        {"string that is not UTF-8", "<plist><string>\xC3\x28</string></plist>"},
        {"key that is not UTF-8", "<plist><dict><key>\xED\xA0\x80</key><true/></dict></plist>"},
    };
    for (const Case& c : cases) {
        auto result = PropertyList::parse(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name << " parsed as " << result->description();
    }
}

TEST(PropertyList, ModestNestingAndCommentsAreFine) {
    auto xml = PropertyList::parse("<?xml version=\"1.0\"?><!-- a note -->" +
                                   nested("<array>", "</array>", 500));
    EXPECT_TRUE(xml.ok()) << xml.error().message;
    const Value deep = nestedArrays(500);
    EXPECT_EQ(roundTrip(deep, Format::Binary), deep);
}
