#include "platform/events/KeyCombo.h"

#include "platform/events/KeyboardLayouts.h"

#include <array>
#include <map>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// Event-flag form and older form of the four modifiers.
constexpr std::array<std::pair<EventFlags, uint32_t>, 4> kModifierPairs = {{
    {kEventFlagMaskCommand, kHotKeyModifierCommand},
    {kEventFlagMaskAlternate, kHotKeyModifierOption},
    {kEventFlagMaskControl, kHotKeyModifierControl},
    {kEventFlagMaskShift, kHotKeyModifierShift},
}};

constexpr uint32_t kDeviceModifiers =
    kHotKeyModifierCommand | kHotKeyModifierShift | kHotKeyModifierOption | kHotKeyModifierControl;

bool isModifierKey(uint16_t keyCode) { return keyCode >= kKeyCodeRightCommand && keyCode <= kKeyCodeFunction; }

}  // namespace

bool KeyCombo::isValidHotKeyCombo() const {
    if (isModifierKey(keyCode_)) return false;
    return (modifiers_ & (kDeviceModifiers | kHotKeyModifierFunction)) != 0;
}

bool KeyCombo::matches(uint16_t keyCode, EventFlags flags) const {
    return keyCode == keyCode_ && modifiersFromEventFlags(flags) == (modifiers_ & kDeviceModifiers);
}

bool KeyCombo::overlaps(const KeyCombo& other) const {
    return keyCode_ == other.keyCode_ && (modifiers_ & kDeviceModifiers) == (other.modifiers_ & kDeviceModifiers);
}

uint32_t KeyCombo::modifiersFromEventFlags(EventFlags flags) {
    uint32_t modifiers = 0;
    for (const auto& [flag, modifier] : kModifierPairs)
        if (flags & flag) modifiers |= modifier;
    return modifiers;
}

EventFlags KeyCombo::eventFlagsFromModifiers(uint32_t modifiers) {
    EventFlags flags = 0;
    for (const auto& [flag, modifier] : kModifierPairs)
        if (modifiers & modifier) flags |= flag;
    return flags;
}

namespace {

const std::map<uint16_t, std::string>& specialKeyNames() {
    static const std::map<uint16_t, std::string> names = {
        {122, "F1"},     {120, "F2"},     {99, "F3"},      {118, "F4"},     {96, "F5"},      {97, "F6"},
        {98, "F7"},      {100, "F8"},     {101, "F9"},     {109, "F10"},    {103, "F11"},    {111, "F12"},
        {105, "F13"},    {107, "F14"},    {113, "F15"},    {106, "F16"},    {64, "F17"},     {79, "F18"},
        {80, "F19"},     {90, "F20"},     {36, "\u21A9"},  {48, "\u21E5"},  {49, "Space"},   {51, "\u232B"},
        {53, "Esc"},     {117, "\u2326"}, {115, "\u2196"}, {119, "\u2198"}, {116, "\u21DE"}, {121, "\u21DF"},
        {123, "\u2190"}, {124, "\u2192"}, {125, "\u2193"}, {126, "\u2191"}, {76, "\u2324"},  {114, "Help"},
    };
    return names;
}

std::string utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::u16string> typedBy(uint16_t keyCode) {
    try {
        std::shared_ptr<const KeyboardLayout> layout = KeyboardLayouts::shared().currentASCIICapableLayout();
        if (!layout || !layout->keyLayout) return std::nullopt;
        return layout->keyLayout->translate(keyCode, 4);
    } catch (const std::logic_error&) {
        return std::nullopt;  // no session: no layout to ask
    }
}

}  // namespace

std::string KeyCombo::keyName(uint16_t keyCode) {
    const auto& special = specialKeyNames();
    if (auto it = special.find(keyCode); it != special.end()) return it->second;
    std::optional<std::u16string> typed = typedBy(keyCode);
    if (!typed || typed->empty()) return "Key " + std::to_string(keyCode);
    std::u16string upper = *typed;
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return utf8(upper);
}

std::string KeyCombo::displayText() const {
    std::string text;
    if (modifiers_ & kHotKeyModifierControl) text += "\u2303";
    if (modifiers_ & kHotKeyModifierOption) text += "\u2325";
    if (modifiers_ & kHotKeyModifierShift) text += "\u21E7";
    if (modifiers_ & kHotKeyModifierCommand) text += "\u2318";
    return text + keyName(keyCode_);
}

}  // namespace platform
