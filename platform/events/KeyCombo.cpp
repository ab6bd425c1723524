#include "platform/events/KeyCombo.h"

#include <array>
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

bool isModifierKey(uint16_t keyCode) {
    return keyCode >= kKeyCodeRightCommand && keyCode <= kKeyCodeFunction;
}

}  // namespace

bool KeyCombo::isValidHotKeyCombo() const {
    if (isModifierKey(keyCode_)) return false;
    return (modifiers_ & (kDeviceModifiers | kHotKeyModifierFunction)) != 0;
}

bool KeyCombo::matches(uint16_t keyCode, EventFlags flags) const {
    return keyCode == keyCode_ && modifiersFromEventFlags(flags) == (modifiers_ & kDeviceModifiers);
}

bool KeyCombo::overlaps(const KeyCombo& other) const {
    return keyCode_ == other.keyCode_ &&
           (modifiers_ & kDeviceModifiers) == (other.modifiers_ & kDeviceModifiers);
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

}  // namespace platform
