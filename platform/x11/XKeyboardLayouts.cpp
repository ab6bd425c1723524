#include "platform/x11/XKeyboardLayouts.h"

namespace platform::x11 {

namespace {

// Whether the two layouts type the same text on every key the program names.
bool sameKeys(const KeyLayout& a, const KeyLayout& b) {
    for (uint16_t keyCode = 0; keyCode < 128; ++keyCode)
        if (a.translate(keyCode, 4) != b.translate(keyCode, 4)) return false;
    return true;
}

}  // namespace

void XKeyboardLayouts::setKeyboardMap(const std::shared_ptr<const XKeyboardMap>& map) {
    std::lock_guard lock(mutex_);
    if (!map || !map->keyLayout()) {
        current_.reset();
        return;
    }
    if (current_ && current_->identifier == map->layoutIdentifier() && current_->localizedName == map->layoutName() &&
        current_->keyLayout && sameKeys(*current_->keyLayout, *map->keyLayout()))
        return;
    current_ = std::make_shared<const KeyboardLayout>(
        KeyboardLayout{map->layoutName(), map->keyLayout(), map->layoutIdentifier()});
}

std::shared_ptr<const KeyboardLayout> XKeyboardLayouts::currentASCIICapableLayout() const {
    std::lock_guard lock(mutex_);
    return current_;
}

}  // namespace platform::x11
