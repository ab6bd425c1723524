#include "platform/events/KeyLayout.h"

namespace platform {

std::optional<std::u16string> KeyLayout::translate(uint16_t keyCode, size_t maxUnits) const {
    const auto it = typed_.find(keyCode);
    if (it == typed_.end()) return std::u16string();
    if (it->second.size() > maxUnits) return std::nullopt;
    return it->second;
}

}  // namespace platform
