#include "VXKit/services/VXKeyCombo.h"

#include "VXKit/foundation/VXSyntheticEvents.h"
#include "VXKit/services/VXKeyConverter.h"

#include <limits>

namespace {

template <typename T>
std::string describe(const std::optional<T>& value) {
    if (!value) return "(null)";
    if constexpr (std::is_same_v<T, std::string>) return *value;
    else return std::to_string(*value);
}

template <typename T>
bool bothEqual(const std::optional<T>& a, const std::optional<T>& b) {
    return a && b && *a == *b;
}

}  // namespace

VXKeyCombo VXKeyCombo::withMenuModifiers(std::optional<std::string> keyChar, std::optional<uint16_t> keyCode,
                                         uint64_t menuModifiers) {
    platform::EventFlags flags = 0;
    if (menuModifiers & 1) flags |= platform::kEventFlagMaskShift;
    if (menuModifiers & 2) flags |= platform::kEventFlagMaskAlternate;
    if (menuModifiers & 4) flags |= platform::kEventFlagMaskControl;
    if (!(menuModifiers & 8)) flags |= platform::kEventFlagMaskCommand;
    return VXKeyCombo(std::move(keyChar), keyCode, flags);
}

VXKeyCombo VXKeyCombo::withPlistRepresentation(const platform::Value& plist) {
    VXKeyCombo combo;
    if (const platform::Value* keyChar = plist.find("keyChar"); keyChar && keyChar->asString())
        combo.keyChar_ = *keyChar->asString();
    if (const platform::Value* keyCode = plist.find("keyCode"); keyCode && keyCode->isInteger()) {
        // A negative number reads as a huge unsigned one, so one bound check covers both ends.
        const uint64_t code = keyCode->unsignedValue().value_or(0);
        if (code <= std::numeric_limits<uint16_t>::max()) combo.keyCode_ = static_cast<uint16_t>(code);
    }
    if (const platform::Value* modifiers = plist.find("modifiers"); modifiers && modifiers->isInteger())
        combo.modifiers_ = modifiers->unsignedValue();
    return combo;
}

bool VXKeyCombo::isEqual(const VXKeyCombo& other) const {
    return bothEqual(modifiers_, other.modifiers_) &&
           (bothEqual(keyChar_, other.keyChar_) || bothEqual(keyCode_, other.keyCode_));
}

std::string VXKeyCombo::description() const {
    return "keyChar " + describe(keyChar_) + ", keyCode " + describe(keyCode_) + ", modifiers " + describe(modifiers_);
}

void VXKeyCombo::press() const {
    uint16_t keyCode = kNoKeyCode;
    if (keyCode_) {
        keyCode = *keyCode_;
    } else if (keyChar_) {
        if (const auto converter = VXKeyConverter::currentKeyConverter())
            keyCode = converter->keyCodeForChar(*keyChar_).value_or(kNoKeyCode);
    }
    if (keyCode >= kNoKeyCode || !modifiers_) return;
    VXPressKeyWithModifiers(keyCode, *modifiers_);
}
