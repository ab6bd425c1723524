#pragma once

#include "platform/events/KeyboardLayout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Translates between the characters that keys type and their virtual key codes, in one
// keyboard layout, so that a shortcut given by its character presses the right key whatever
// the layout. Characters are upper case.
class VXKeyConverter {
public:
    // Null (and logged) without a source, or for a source without key-layout data.
    static std::shared_ptr<VXKeyConverter> make(std::shared_ptr<const platform::KeyboardLayout> source);
    // The converter of the current keyboard layout, made again when the layout has changed since
    // the last call; null when it cannot be made. Main thread.
    static std::shared_ptr<VXKeyConverter> currentKeyConverter();

    // The character the key types without modifier keys, upper-cased; null for a key that types
    // nothing or more than one UTF-16 unit.
    std::optional<std::string> charForKeyCode(uint16_t keyCode) const;
    // The key that types the character, in either case; where several keys type it, a main key
    // rather than the keypad's. In the Dvorak layout that keeps its command shortcuts on the US
    // keys (known by its identifier, whatever its name in the user's language), "X", "C" and
    // "V" are the US keys 7, 8 and 9.
    std::optional<uint16_t> keyCodeForChar(std::string_view character) const;
    // The keys of the numeric keypad.
    static bool isKeypadKey(uint16_t keyCode);

    const std::shared_ptr<const platform::KeyboardLayout>& sourceRef() const { return sourceRef_; }
    const std::string& keyboardLayoutName() const { return sourceRef_->localizedName; }
    // Character to key code, for the key codes 0 to 127.
    const std::map<std::string, uint16_t, std::less<>>& charToKeyCode() const { return charToKeyCode_; }

private:
    explicit VXKeyConverter(std::shared_ptr<const platform::KeyboardLayout> source);

    std::shared_ptr<const platform::KeyboardLayout> sourceRef_;
    std::map<std::string, uint16_t, std::less<>> charToKeyCode_;
};
