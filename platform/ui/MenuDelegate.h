#pragma once

namespace platform {

class Menu;

// Told about a menu's tracking: needs-update and will-open before it shows, did-close after it
// closes (before the chosen item's action is sent).
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    virtual void menuNeedsUpdate(Menu& /*menu*/) {}
    virtual void menuWillOpen(Menu& /*menu*/) {}
    virtual void menuDidClose(Menu& /*menu*/) {}
};

}  // namespace platform
