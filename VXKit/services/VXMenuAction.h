#pragma once

#include "VXKit/foundation/VXUIElement.h"

#include <memory>
#include <string>

// A menu item of another application that presses itself. Its title and enabled state are read
// once, when the action is made. Used on the caller's thread.
class VXMenuAction {
public:
    using Ptr = std::shared_ptr<VXMenuAction>;

    // Null unless the element is a menu item ("AXMenuItem").
    static Ptr make(VXUIElement::Ptr element);

    // Asks the item to perform "AXPress"; whether it did is not looked at.
    void press() const;
    // "'Copy' (1)": the title and the enabled state as 0 or 1.
    std::string description() const;

    const VXUIElement::Ptr& element() const { return element_; }
    const std::string& title() const { return title_; }
    bool enabled() const { return enabled_; }

    VXMenuAction(VXUIElement::Ptr element, std::string title, bool enabled);

private:
    const VXUIElement::Ptr element_;
    const std::string title_;
    const bool enabled_;
};
