#pragma once

#include "platform/events/KeyboardLayouts.h"
#include "platform/foundation/Mutex.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::sim {

// The keyboard layouts the session's user can switch between: "U.S." (in force at first),
// "Dvorak", "Dvorak - Qwerty ⌘" (Dvorak typing, with the command shortcuts on the US keys) and
// "German"; tests may add their own.
class SimKeyboardLayouts final : public KeyboardLayouts {
public:
    static constexpr std::string_view kUS = "U.S.";
    static constexpr std::string_view kDvorak = "Dvorak";
    static constexpr std::string_view kDvorakQwertyCommand = "Dvorak - Qwerty ⌘";
    static constexpr std::string_view kGerman = "German";

    SimKeyboardLayouts();

    // Offers another layout (null key layout: a source without key-layout data), replacing one
    // of the same name; the one in force stays in force until the user switches. Without an
    // identifier it is "keylayout." and the name.
    void add(std::string name, std::shared_ptr<const KeyLayout> keyLayout, std::string identifier = "");
    // Switches to the layout of that name: std::invalid_argument when there is none.
    void select(std::string_view name);
    // Leaves no ASCII-capable layout in force.
    void selectNone();
    std::vector<std::string> names() const;

    std::shared_ptr<const KeyboardLayout> currentASCIICapableLayout() const override;

private:
    mutable Mutex mutex_;
    std::vector<std::shared_ptr<const KeyboardLayout>> layouts_ GUARDED_BY(mutex_);
    std::shared_ptr<const KeyboardLayout> current_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
