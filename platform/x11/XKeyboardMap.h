#pragma once

#include "platform/events/EventTypes.h"
#include "platform/events/KeyLayout.h"
#include "platform/x11/XConnection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::x11 {

// The keyboard as the program names it, read from the server's XKB keymap. The program's key
// codes are key positions; so are X key codes, and the XKB key names ("AC01" for the key right of
// Caps Lock) tie the two together whatever the layout. Modifier keys go by what they do (their
// keysym), not where they are, as the cross-platform toolkits map them: the program's Command is
// the desktop's Control, its Control is Super, Option is Alt, Shift is Shift; fn has no key.
// Immutable: a new map is read when the keymap or the layout in force changes.
class XKeyboardMap {
public:
    // The map of the server's core keyboard, in the layout group in force. Only on the thread
    // that reads the connection's events (the XKB requests wait for replies). Nothing when the
    // server has no XKB.
    static std::shared_ptr<const XKeyboardMap> read(XConnection& connection);

    // The X key code that posts the program's key code (a modifier's key code its modifier key).
    std::optional<uint8_t> xKeyCode(uint16_t keyCode) const;
    // The program's key code of an X key code.
    std::optional<uint16_t> keyCode(uint8_t xKeyCode) const;
    // The event flag an X key code's modifier key holds (Caps Lock's is the alpha-shift flag);
    // 0 for a key that is no modifier.
    EventFlags modifierFlag(uint8_t xKeyCode) const { return modifierFlags_[xKeyCode]; }

    // The X modifier mask of the shift, control, option and command flags (for grabs).
    unsigned xModifiers(EventFlags flags) const;
    // The event flags of the four modifiers in an X modifier mask.
    EventFlags eventFlags(unsigned xModifiers) const;
    // Caps Lock's and Num Lock's masks: the states a grab is repeated for, so that it holds with
    // either lock on.
    unsigned lockMasks() const { return lockMask_ | numLockMask_; }
    unsigned numLockMask() const { return numLockMask_; }
    // The modifiers with each of the locks on and off: the four states a grab is made for.
    std::array<unsigned, 4> lockVariants(unsigned modifiers) const {
        return {modifiers, modifiers | lockMask_, modifiers | numLockMask_, modifiers | lockMask_ | numLockMask_};
    }

    // The text each key types in the layout in force, and the layout's names.
    const std::shared_ptr<const KeyLayout>& keyLayout() const { return keyLayout_; }
    const std::string& layoutName() const { return layoutName_; }
    const std::string& layoutIdentifier() const { return layoutIdentifier_; }

    // An empty map, for building one by hand in tests.
    XKeyboardMap() = default;

private:
    std::array<int32_t, 256> keyCodes_{};   // X key code → program key code + 1 (0: none)
    std::array<int16_t, 128> xKeyCodes_{};  // program key code → X key code (0: none)
    std::array<EventFlags, 256> modifierFlags_{};
    unsigned commandMask_ = 0;  // the real modifiers the four flags are, in X's modifier map
    unsigned controlMask_ = 0;
    unsigned optionMask_ = 0;
    unsigned shiftMask_ = 0;
    unsigned lockMask_ = 0;
    unsigned numLockMask_ = 0;
    std::shared_ptr<const KeyLayout> keyLayout_;
    std::string layoutName_;
    std::string layoutIdentifier_;
};

}  // namespace platform::x11
