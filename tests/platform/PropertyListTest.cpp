#include "platform/foundation/PropertyList.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/BinaryPropertyList.h"
#include "tests/support/IndependentReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
        {"long ago", Date{-6.0e10}},
        {"far ahead", Date{2.5e11}},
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
    for (double seconds : {1234.25, -1234.25, -0.0, -0.25, 2147483000.5, -3.0e9 - 0.125, 6.3e9 + 0.5}) {
        Value back = roundTrip(Value::array({Date{seconds}}), Format::Binary);
        ASSERT_TRUE(back.at(0) && back.at(0)->isDate());
        EXPECT_EQ(back.at(0)->asDate()->secondsSinceReferenceDate, seconds);
    }
    Value xml = roundTrip(Value::array({Date{1234.75}}), Format::XML);
    EXPECT_EQ(*xml.at(0)->asDate(), Date{1234});
    // Every year is written with four digits, as other readers of the format require.
    auto written = PropertyList::serialize(Value::array({Date{-63113904000}, Date{-62081856000}}), Format::XML);
    ASSERT_TRUE(written.ok());
    const std::string text(written->begin(), written->end());
    EXPECT_NE(text.find("<date>0001-01-01T00:00:00Z</date>"), std::string::npos) << text;
    EXPECT_NE(text.find("<date>0033-09-15T00:00:00Z</date>"), std::string::npos) << text;
}

TEST(PropertyList, WhatTheFormatsCannotHoldIsAnErrorNotALoss) {
    const Value cases[] = {
        Value(),
        Value::array({Value()}),
        Value(std::string("nul\0inside", 10)),
        Value(Dictionary{{std::string("k\0ey", 4), 1}}),
        Value(Date{1e12}),
        Value(Date{-7e10}),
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
    auto value = PropertyList::parse("<plist><dict><key>CF$UID</key><integer>7</integer></dict></plist>");
    ASSERT_TRUE(value.ok()) << value.error().message;
    EXPECT_EQ(value->find("CF$UID")->integerValue(), 7);
}

namespace {

using namespace std::string_literals;
using namespace stillpress::testing::binary_plist;

// What settingsFromAnotherTool holds.
const Value kSettingsFromAnotherTool = Value::dictionary({
    {"DwellTimeSeconds", 0.8},
    {"Installed", Date{-4765132800}},  // 1850-01-01
    {"Name", "Stillpress"},
    {"Recent", Value::array({1, 2})},
});

// A settings file its user edited by hand: a byte-order mark, a comment, CDATA sections holding
// markup characters, and dates outside 1933-2069.
const std::string kEditedByHand =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<!-- the panel's title, by hand -->\n"
    "<dict>\n"
    "  <key><![CDATA[Title <main>]]></key>\n"
    "  <string><![CDATA[Clicks & drags <here> ]]]]><![CDATA[>?]]></string>\n"
    "  <key>Note</key>\n"
    "  <string>a <![CDATA[<b>]]> c</string>\n"
    "  <key>Installed</key>\n"
    "  <date>1900-01-01T00:00:00Z</date>\n"
    "  <key>Until</key>\n"
    "  <date>2200-06-01T12:30:00Z</date>\n"
    "</dict>\n"
    "</plist>\n";

const Value kEditedByHandValue = Value::dictionary({
    {"Title <main>", "Clicks & drags <here> ]]>?"},
    {"Note", "a <b> c"},
    {"Installed", Date{-3187296000}},
    {"Until", Date{6292902600}},
});

std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string out = "<plist>";
    for (int i = 0; i < depth; ++i) out += open;
    for (int i = 0; i < depth; ++i) out += close;
    return out + "</plist>";
}

}  // namespace

// Every valid list is read, whatever the tool that wrote it; what would hang, crash or flood the
// library is refused.
TEST(PropertyList, ValidListsAreReadAndHostileOnesRefused) {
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
        std::string name;
        std::string bytes;
        std::optional<Value> read = std::nullopt;  // nothing: refused
    };
    std::vector<Case> cases = {
        {"edited by hand", kEditedByHand, kEditedByHandValue},
        {"CDATA holding ten thousand opening tags",
         "<plist><string><![CDATA[" + nested("<array>", "", 10000) + "]]></string></plist>",
         Value(nested("<array>", "", 10000))},
        {"CDATA in a number", "<plist><integer><![CDATA[42]]></integer></plist>", Value(42)},
        // Numbers as other writers write them, and the ends of what 64 bits hold.
        {"the ends of the 64-bit range",
         "<plist><array><integer>-9223372036854775808</integer><integer>18446744073709551615</integer></array>"
         "</plist>",
         Value::array({std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max()})},
        {"integers with signs, spaces, zeros and in hexadecimal",
         "<plist><array><integer> +12 </integer><integer>\n007\n</integer><integer>-0</integer>"
         "<integer>0x1F</integer></array></plist>",
         Value::array({12, 7, 0, 31})},
        {"reals as other writers write them",
         "<plist><array><real>+infinity</real><real>-INF</real><real> .5 </real><real>5.</real><real>1E5</real>"
         "<real>4.9406564584124654e-324</real><real>12</real></array></plist>",
         Value::array({std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.5, 5.0, 1e5,
                       5e-324, 12.0})},
        {"a binary integer of 16 bytes within 64 bits",
         binary({"\x14" + std::string(8, '\0') + std::string(8, '\xFF')}),
         Value(std::numeric_limits<unsigned long long>::max())},
        // Numbers and strings the parser would read as others: refused, never changed.
        {"an integer below the signed range", "<plist><integer>-9223372036854775809</integer></plist>"},
        {"an integer above 64 bits", "<plist><integer>99999999999999999999999</integer></plist>"},
        {"an integer with letters after it", "<plist><integer>12abc</integer></plist>"},
        {"an integer with no digits", "<plist><integer></integer></plist>"},
        {"an integer as an empty element", "<plist><array><integer/></array></plist>"},
        {"an integer with a comment inside", "<plist><integer>1<!-- -->2</integer></plist>"},
        {"a negative hexadecimal integer", "<plist><integer>-0x10</integer></plist>"},
        {"a hexadecimal integer above 64 bits", "<plist><integer>0x10000000000000000</integer></plist>"},
        {"a real with two points", "<plist><real>1.2.3e</real></plist>"},
        {"a real that reads as infinity", "<plist><real>1e999</real></plist>"},
        {"a real that reads as zero", "<plist><real>1e-999</real></plist>"},
        {"a hexadecimal real", "<plist><real>0x1p3</real></plist>"},
        {"a real with a decimal comma", "<plist><real>1,5</real></plist>"},
        {"a real as an empty element", "<plist><real/></plist>"},
        {"a date as an element with an attribute", "<plist><date a=\"1\">2024-01-01T00:00:00Z</date></plist>"},
        {"a binary integer of 16 bytes beyond 64 bits", binary({"\x14\x01" + std::string(15, '\0')})},
        {"a binary string with a NUL", binary({"\x53"
                                               "a\0b"s})},
        {"a binary UTF-16 string with a NUL", binary({"\x62\x00\x61\x00\x00"s})},
        {"an XML string with a raw NUL", "<plist><string>a\0b</string></plist>"s},
        {"year 1 and year 9999",
         "<plist><array><date>0001-01-01T00:00:00Z</date><date>9999-12-31T23:59:59Z</date></array></plist>",
         Value::array({Date{-63113904000}, Date{252423993599}})},
        {"the last day of February in a leap year", "<plist><date>2024-02-29T00:00:00Z</date></plist>",
         Value(Date{730857600})},
        {"binary date of the year 9999", binary({array({1}), doubleObject(0x33, 252423993599)}),
         Value::array({Date{252423993599}})},
        {"empty", ""},
        {"not a property list", "hello, world"},
        {"truncated XML", "<plist><array><string>a</string>"},
        {"XML of a different kind", "<html><body>hi</body></html>"},
        {"stray markup", "<plist><array>< /array></plist>"},
        {"10000-deep XML arrays", nested("<array>", "</array>", 10000)},
        {"10000-deep XML dictionaries", nested("<dict><key>k</key>", "</dict>", 10000)},
        {"deep XML behind closing tags hidden in a comment", nested("<array>", "", 400) + "<!--" +
                                                                 nested("", "</array>", 400) + "-->" +
                                                                 nested("<array>", "</array>", 10000)},
        {"internal DTD subset", "<!DOCTYPE plist [<!ENTITY a \"<array>\">]><plist>&a;</plist>"},
        {"CDATA without its end", "<plist><string><![CDATA[ <array> </string></plist>"},
        {"10000-deep XML arrays after a CDATA section",
         "<plist><array><string><![CDATA[]]]]></string>" + nested("<array>", "</array>", 10000) + "</array></plist>"},
        {"CDATA in a comment", "<plist><!-- <![CDATA[ --><array/></plist>"},
        {"just the magic", "bplist00"},
        {"truncated binary", valid.substr(0, valid.size() - 5)},
        {"binary cut before its trailer", valid.substr(0, valid.size() - 32)},
        {"offsets no byte wide", binary({array({})}, {.offsetSize = 0})},
        {"references nine bytes wide", binary({array({})}, {.refSize = 9})},
        {"offset table outside the file", binary({array({})}, {.tableOffset = 1u << 30})},
        {"offset table into the header", binary({array({})}, {.tableOffset = 2})},
        {"object count beyond the table", binary({array({})}, {.count = 1000})},
        {"huge object count", binary({array({})}, {.count = ~0ull})},
        {"top object out of range", binary({array({})}, {.top = 5})},
        {"reference out of range", binary({array({9})})},
        {"object offset out of range", binary({"\x10\x01"}, {.offsets = {200}})},
        {"object offset into the header", binary({"\x10\x01"}, {.offsets = {3}})},
        {"string longer than the file", binary({"\x5F\x10\xFF"
                                                "abc"})},
        {"container longer than the file", binary({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
        {"object refers to itself", binary({array({0})})},
        {"two objects refer to each other", binary({array({1}), array({0})})},
        {"dictionary key refers to its dictionary", binary({"\xD1\x00\x01"s, "\x10\x01"})},
        {"exponential sharing", binary(doubling)},
        {"shared string expanding past the size limit", binary(sharedString)},
        {"10000-deep binary", binary(deepChain, {.offsetSize = 4, .refSize = 2})},
        {"endless date", binary({array({1}), "\x33\x7F\xF0\x00\x00\x00\x00\x00\x00"s})},
        {"date after the year 9999", binary({array({1}), doubleObject(0x33, 252423993600)})},
        {"date before the year 1", binary({array({1}), doubleObject(0x33, -63113904001)})},
        {"unknown object type", binary({array({1}), "\x70"})},
        {"a date that is no date", "<plist><date>garbage</date></plist>"},
        {"a date of the 13th month and the 45th day", "<plist><date>2024-13-45T99:99:99Z</date></plist>"},
        {"the 29th of February in a common year", "<plist><date>2023-02-29T00:00:00Z</date></plist>"},
        {"a date before the year 1", "<plist><date>-5000-01-01T00:00:00Z</date></plist>"},
        {"a date after the year 9999", "<plist><date>10000-01-01T00:00:00Z</date></plist>"},
        {"a date with something after it", "<plist><date>2024-01-01T00:00:00Z<!-- --></date></plist>"},
        {"dictionary key with a NUL", binary({"\xD1\x01\x02"s, "\x52k\0"s, "\x10\x01"})},
        {"dictionary key that is no string", binary({"\xD1\x01\x01"s, "\x10\x01"})},
        {"string that is not UTF-8", "<plist><string>\xC3\x28</string></plist>"},
        {"key that is not UTF-8", "<plist><dict><key>\xED\xA0\x80</key><true/></dict></plist>"},
    };
    for (int width = 1; width <= 8; ++width) {
        const std::string w = std::to_string(width);
        cases.push_back({"binary, offsets and references " + w + " bytes wide", settingsFromAnotherTool(width, width),
                         kSettingsFromAnotherTool});
        cases.push_back({"binary, offsets " + w + " and references 3 bytes wide", settingsFromAnotherTool(width, 3),
                         kSettingsFromAnotherTool});
        cases.push_back({"binary, offsets 5 and references " + w + " bytes wide", settingsFromAnotherTool(5, width),
                         kSettingsFromAnotherTool});
    }
    for (const Case& c : cases) {
        auto result = PropertyList::parse(c.bytes);
        if (c.read) {
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().message;
            EXPECT_EQ(*result, *c.read) << c.name << " read as " << result->description();
            // And written back, so that a save keeps it.
            for (Format format : {Format::XML, Format::Binary})
                EXPECT_EQ(roundTrip(*result, format), *c.read) << c.name;
        } else {
            EXPECT_FALSE(result.ok()) << c.name << " parsed as " << result->description();
        }
    }
}

// What is written is read back the same by another reader of the formats, Python's plistlib,
// to the bit of every real; the XML is well-formed by xmllint.
TEST(PropertyList, WhatIsWrittenOtherReadersReadTheSame) {
    using stillpress::testing::plistlibReading;
    using stillpress::testing::typedJson;
    platform::test::ScratchFolder folder;
    const Value value = Value::dictionary({
        {"tab\tline\nreturn\rboth\r\n", "tab\tline\nreturn\rboth\r\nend\r"},
        {"markup <&>", "<a href=\"x\">&amp; ]]> '"},
        {"  spaces  ", "  around  "},
        {"beyond ASCII", "caf\u00e9 \u0085 \u007f \ufffd \U0001F600"},
        {"integers", Value::array({std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                                   std::numeric_limits<unsigned long long>::max(), 0})},
        {"reals", Value::array({0.1, 1e308, 5e-324, -2.2250738585072014e-308, 123456789012345678.0,
                                std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})},
        {"dates", Value::array({Date{-63113904000}, Date{252423993599}, Date{0}})},
        {"data", Data{0, 1, 0xFF, '\r', '<'}},
        {"nested", Value::dictionary({{"", Value::array({true, false, "", Dictionary{}})}})},
    });
    for (const Format format : {Format::XML, Format::Binary}) {
        SCOPED_TRACE(format == Format::XML ? "XML" : "binary");
        const auto file = folder / "written.plist";
        ASSERT_TRUE(PropertyList::writeFile(file, value, format).ok());
        std::string why;
        const auto read = plistlibReading(file, &why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(*read, typedJson(value));
        if (format == Format::XML) {
            EXPECT_TRUE(stillpress::testing::xmllintWellFormed(file, &why)) << why;
        }
        EXPECT_EQ(*PropertyList::readFile(file), value);
    }
}

// XML 1.0 has no way to carry most control characters, nor U+FFFE and U+FFFF, not even as
// references: written raw, they make a file other readers refuse. Such a string or key cannot be
// written as XML; the binary format holds it.
TEST(PropertyList, CharactersXMLCannotCarryAreRefusedInXMLAndKeptInBinary) {
    platform::test::ScratchFolder folder;
    std::vector<std::pair<std::string, std::string>> characters;  // UTF-8, name
    for (int c = 1; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r') {
            char name[8];
            std::snprintf(name, sizeof name, "U+%04X", c);
            characters.emplace_back(std::string(1, static_cast<char>(c)), name);
        }
    characters.emplace_back("\xEF\xBF\xBE", "U+FFFE");
    characters.emplace_back("\xEF\xBF\xBF", "U+FFFF");
    for (const auto& [character, name] : characters) {
        SCOPED_TRACE(name);
        const std::string text = "a" + character + "b";
        for (const Value& value :
             {Value::dictionary({{"k", text}}), Value::dictionary({{text, 1}}), Value::array({Value::array({text})})}) {
            const auto xml = PropertyList::serialize(value, Format::XML);
            ASSERT_FALSE(xml.ok());
            EXPECT_NE(xml.error().message.find(name + ", which XML cannot carry"), std::string::npos)
                << xml.error().message;
            EXPECT_EQ(roundTrip(value, Format::Binary), value);
        }
        EXPECT_EQ(PropertyList::firstCharacterXmlCannotHold("ok " + text), name == "U+FFFE" ? 0xFFFEu
                                                                           : name == "U+FFFF"
                                                                               ? 0xFFFFu
                                                                               : static_cast<uint32_t>(character[0]));
    }
    EXPECT_EQ(PropertyList::firstCharacterXmlCannotHold(std::string("a\0b", 3)), 0u);
    EXPECT_EQ(PropertyList::firstCharacterXmlCannotHold("tab\tline\nreturn\r \u0085 \ufffd"), std::nullopt);
    // The binary form of such a string is read the same by plistlib.
    const auto file = folder / "binary.plist";
    const Value bell = Value::dictionary({{"bell\x07", "ring\x07\x1F"}});
    ASSERT_TRUE(PropertyList::writeFile(file, bell, Format::Binary).ok());
    EXPECT_EQ(stillpress::testing::plistlibReading(file), stillpress::testing::typedJson(bell));
}

TEST(PropertyList, ModestNestingAndCommentsAreFine) {
    auto xml = PropertyList::parse("<?xml version=\"1.0\"?><!-- a note -->" + nested("<array>", "</array>", 500));
    EXPECT_TRUE(xml.ok()) << xml.error().message;
    const Value deep = nestedArrays(500);
    EXPECT_EQ(roundTrip(deep, Format::Binary), deep);
}
