#include "VXKit/VXKeyConverter.h"

#include "VXKit/VXLog.h"
#include "platform/events/KeyboardLayouts.h"

#include <glib.h>

#include <array>

namespace {

// Room for the translated text, as the layout's translation is given it.
constexpr size_t kMaxTranslatedUnits = 4;

// One UTF-16 unit that is a whole character, upper-cased (which may give more than one
// character: "ß" gives "SS").
std::optional<std::string> upperCased(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return std::nullopt;  // half of a surrogate pair
    std::array<char, 6> utf8{};
    const gint length = g_unichar_to_utf8(unit, utf8.data());
    gchar* upper = g_utf8_strup(utf8.data(), length);
    std::string result(upper);
    g_free(upper);
    return result;
}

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

VXKeyConverter::VXKeyConverter(std::shared_ptr<const platform::KeyboardLayout> source)
    : sourceRef_(std::move(source)) {
    // Ascending, so that of several keys typing a character the highest one stays.
    for (uint16_t keyCode = 0; keyCode < 128; ++keyCode)
        if (std::optional<std::string> character = charForKeyCode(keyCode))
            charToKeyCode_.insert_or_assign(std::move(*character), keyCode);
}

std::shared_ptr<VXKeyConverter> VXKeyConverter::currentKeyConverter() {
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
    if (keyboardLayoutName() == kDvorakQwertyCommandName) {
        if (character == "X") return 7;
        if (character == "C") return 8;
        if (character == "V") return 9;
    }
    const auto it = charToKeyCode_.find(character);
    if (it == charToKeyCode_.end()) return std::nullopt;
    return it->second;
}
