#pragma once

#include "platform/events/KeyboardLayouts.h"
#include "platform/x11/XKeyboardMap.h"

#include <mutex>

namespace platform::x11 {

// The layout the user types with, from the keyboard map in force: its name as XKB gives it
// ("English (US)"), an identifier of its layout and variant ("xkb.us", "xkb.us(dvorak)") and the
// text of each key. The same object until the layout or its keys change. Thread-safe.
class XKeyboardLayouts final : public KeyboardLayouts {
public:
    void setKeyboardMap(const std::shared_ptr<const XKeyboardMap>& map);
    std::shared_ptr<const KeyboardLayout> currentASCIICapableLayout() const override;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const KeyboardLayout> current_;
};

}  // namespace platform::x11
