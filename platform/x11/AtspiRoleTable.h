#pragma once

#include <atspi/atspi-constants.h>

#include <string>

namespace platform::x11 {

// What an accessible object is, in the interface's own names.
struct AXRoleNames {
    const char* role = "AXUnknown";
    const char* subrole = nullptr;  // none
};

// The one table from AT-SPI roles to the accessibility interface's roles and subroles. A few
// roles depend on the object: a menu item right in a menu bar is a menu-bar item; an AT-SPI
// "menu" with an action is the item that opens a submenu (else it is the submenu itself); a
// text is a field when it is single-line, an area otherwise.
class AtspiRoleTable {
public:
    struct Context {
        bool hasAction = false;
        bool singleLine = false;
        AtspiRole parentRole = ATSPI_ROLE_INVALID;
    };

    static AXRoleNames namesOf(AtspiRole role, const Context& context);
    // Whether the role is one of a window (frame, dialog, …): what "AXWindow" leads to.
    static bool isWindow(AtspiRole role);
    // Whether the role is a menu's or a menu item's; a menu item's (of any kind).
    static bool isMenu(AtspiRole role);
    static bool isMenuItem(AtspiRole role);
    // Whether the role has a value the interface reads as "AXValue", and of which kind.
    enum class ValueKind { None, Checked, Text, Number };
    static ValueKind valueKindOf(AtspiRole role);
    // Whether an AT-SPI action of this name is the element's press ("click", "press", …).
    static bool isPressAction(const std::string& name);
};

}  // namespace platform::x11
