#include "platform/sim/SimKeyLayoutTables.h"

#include <initializer_list>
#include <utility>

namespace platform::sim {

namespace {

using Table = std::map<uint16_t, std::u16string>;
using Entries = std::initializer_list<std::pair<const uint16_t, std::u16string>>;

// Keys whose text does not depend on the layout: controls, arrows, function keys (each types
// the function-key character 0x10) and the keypad.
Table commonKeys() {
    Table table = {
        {36, u"\r"},    {48, u"\t"},    {49, u" "},     {51, u"\x08"},  {53, u"\x1b"},  {76, u"\x03"},  {71, u"\x1b"},
        {114, u"\x05"}, {115, u"\x01"}, {116, u"\x0b"}, {117, u"\x7f"}, {119, u"\x04"}, {121, u"\x0c"}, {123, u"\x1c"},
        {124, u"\x1d"}, {125, u"\x1f"}, {126, u"\x1e"}, {65, u"."},     {67, u"*"},     {69, u"+"},     {75, u"/"},
        {78, u"-"},     {81, u"="},     {82, u"0"},     {83, u"1"},     {84, u"2"},     {85, u"3"},     {86, u"4"},
        {87, u"5"},     {88, u"6"},     {89, u"7"},     {91, u"8"},     {92, u"9"},
    };
    for (uint16_t functionKey : std::initializer_list<uint16_t>{64,  79,  80,  90,  96,  97,  98,  99,  100, 101,
                                                                103, 105, 106, 107, 109, 111, 113, 118, 120, 122})
        table[functionKey] = u"\x10";
    return table;
}

// The digit row as US, Dvorak and German keyboards share it.
constexpr std::pair<uint16_t, char16_t> kDigits[] = {
    {18, u'1'}, {19, u'2'}, {20, u'3'}, {21, u'4'}, {23, u'5'},
    {22, u'6'}, {26, u'7'}, {28, u'8'}, {25, u'9'}, {29, u'0'},
};

// The letters and punctuation of a US keyboard.
const Entries kUSKeys = {
    {0, u"a"},  {1, u"s"},  {2, u"d"},  {3, u"f"},  {4, u"h"},  {5, u"g"},  {6, u"z"},  {7, u"x"},
    {8, u"c"},  {9, u"v"},  {10, u"§"}, {11, u"b"}, {12, u"q"}, {13, u"w"}, {14, u"e"}, {15, u"r"},
    {16, u"y"}, {17, u"t"}, {24, u"="}, {27, u"-"}, {30, u"]"}, {31, u"o"}, {32, u"u"}, {33, u"["},
    {34, u"i"}, {35, u"p"}, {37, u"l"}, {38, u"j"}, {39, u"'"}, {40, u"k"}, {41, u";"}, {42, u"\\"},
    {43, u","}, {44, u"/"}, {45, u"n"}, {46, u"m"}, {47, u"."}, {50, u"`"},
};

// The common keys, the digit row, the US keys, and then the layout's own keys.
std::shared_ptr<const KeyLayout> layoutWith(Entries differences) {
    Table table = commonKeys();
    for (const auto& [code, digit] : kDigits) table[code] = std::u16string(1, digit);
    for (const auto& [code, text] : kUSKeys) table[code] = text;
    for (const auto& [code, text] : differences) table[code] = text;
    return std::make_shared<const KeyLayout>(std::move(table));
}

}  // namespace

std::shared_ptr<const KeyLayout> SimKeyLayoutTables::us() { return layoutWith({}); }

std::shared_ptr<const KeyLayout> SimKeyLayoutTables::dvorak() {
    return layoutWith({
        {1, u"o"},  {2, u"e"},  {3, u"u"},  {4, u"d"},  {5, u"i"},  {6, u";"},  {7, u"q"},  {8, u"j"},  {9, u"k"},
        {11, u"x"}, {12, u"'"}, {13, u","}, {14, u"."}, {15, u"p"}, {16, u"f"}, {17, u"y"}, {24, u"]"}, {27, u"["},
        {30, u"="}, {31, u"r"}, {32, u"g"}, {33, u"/"}, {34, u"c"}, {35, u"l"}, {37, u"n"}, {38, u"h"}, {39, u"-"},
        {40, u"t"}, {41, u"s"}, {43, u"w"}, {44, u"z"}, {45, u"b"}, {47, u"v"},
    });
}

std::shared_ptr<const KeyLayout> SimKeyLayoutTables::german() {
    return layoutWith({
        {6, u"y"},
        {10, u"^"},
        {16, u"z"},
        {24, u"´"},
        {27, u"ß"},
        {30, u"+"},
        {33, u"ü"},
        {39, u"ä"},
        {41, u"ö"},
        {42, u"#"},
        {44, u"-"},
        {50, u"<"},
        {65, u","},
    });
}

}  // namespace platform::sim
