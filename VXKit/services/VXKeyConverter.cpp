#include "VXKit/services/VXKeyConverter.h"

#include "VXKit/foundation/VXLog.h"
#include "platform/events/KeyboardLayouts.h"
#include "platform/foundation/time/MainThread.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Room for the translated text, as the layout's translation is given it.
constexpr size_t kMaxTranslatedUnits = 4;

std::string upperCased(std::string_view text) {
    gchar* upper = g_utf8_strup(text.data(), static_cast<gssize>(text.size()));
    std::string result(upper ? upper : "");
    g_free(upper);
    return result;
}

// One UTF-16 unit that is a whole character, upper-cased (which may give more than one
// character: "ß" gives "SS").
std::optional<std::string> upperCased(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return std::nullopt;  // half of a surrogate pair
    std::array<char, 6> utf8{};
    const gint length = g_unichar_to_utf8(unit, utf8.data());
    return upperCased(std::string_view(utf8.data(), static_cast<size_t>(length)));
}

// The keypad's keys: its digits, decimal point, operators, "=", clear and enter.
constexpr uint16_t kKeypadKeys[] = {65, 67, 69, 71, 75, 76, 78, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92};

}  // namespace

std::shared_ptr<VXKeyConverter> VXKeyConverter::make(std::shared_ptr<const platform::KeyboardLayout> source) {
    if (!source) {
        VXLogError("No keyboard input source.");
        return nullptr;
    }
    if (!source->keyLayout) {
        VXLogError("No keyboard layout data. Name: " + source->localizedName);
        return nullptr;
    }
    return std::shared_ptr<VXKeyConverter>(new VXKeyConverter(std::move(source)));
}

VXKeyConverter::VXKeyConverter(std::shared_ptr<const platform::KeyboardLayout> source) : sourceRef_(std::move(source)) {
    // Of several keys typing a character, a main key is the one a user presses: the keypad's
    // "1" or "=" must not stand for the digit row's. Otherwise the highest key code stays.
    for (uint16_t keyCode = 0; keyCode < 128; ++keyCode) {
        std::optional<std::string> character = charForKeyCode(keyCode);
        if (!character) continue;
        const auto known = charToKeyCode_.find(*character);
        if (known != charToKeyCode_.end() && isKeypadKey(keyCode) && !isKeypadKey(known->second)) continue;
        charToKeyCode_.insert_or_assign(std::move(*character), keyCode);
    }
}

bool VXKeyConverter::isKeypadKey(uint16_t keyCode) {
    return std::find(std::begin(kKeypadKeys), std::end(kKeypadKeys), keyCode) != std::end(kKeypadKeys);
}

std::shared_ptr<VXKeyConverter> VXKeyConverter::currentKeyConverter() {
    platform::assertMainThread();
    static std::shared_ptr<VXKeyConverter> cached;
    const std::shared_ptr<const platform::KeyboardLayout> current =
        platform::KeyboardLayouts::shared().currentASCIICapableLayout();
    if (current && (!cached || cached->sourceRef() != current)) cached = make(current);
    return cached;
}

std::optional<std::string> VXKeyConverter::charForKeyCode(uint16_t keyCode) const {
    const std::optional<std::u16string> typed = sourceRef_->keyLayout->translate(keyCode, kMaxTranslatedUnits);
    if (!typed || typed->size() != 1) return std::nullopt;
    return upperCased(typed->front());
}

std::optional<uint16_t> VXKeyConverter::keyCodeForChar(std::string_view character) const {
    const std::string upper = upperCased(character);
    if (sourceRef_->identifier == platform::KeyboardLayout::kDvorakQwertyCommandIdentifier) {
        if (upper == "X") return 7;
        if (upper == "C") return 8;
        if (upper == "V") return 9;
    }
    const auto it = charToKeyCode_.find(upper);
    if (it == charToKeyCode_.end()) return std::nullopt;
    return it->second;
}
