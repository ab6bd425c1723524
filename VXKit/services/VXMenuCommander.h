#pragma once

#include "VXKit/services/VXCommander.h"
#include "VXKit/services/VXMenuAction.h"

#include <map>
#include <string>

// Carries out commands by pressing the menu items stored under their names. Used on the
// caller's thread.
class VXMenuCommander : public VXCommander {
public:
    // Nothing is stored for a null action.
    void setMenuAction(VXMenuAction::Ptr action, const std::string& command);
    // Stores nothing when the element is not a menu item.
    void setElement(VXUIElement::Ptr element, const std::string& command);
    // Null when none is stored.
    VXMenuAction::Ptr menuActionForCommand(const std::string& command) const;
    // Presses the command's item; nothing happens when there is none.
    void performCommand(const std::string& command) override;
    // "[name:'Title' (1)]" for each command, joined without separators.
    std::string description() const;

    const std::map<std::string, VXMenuAction::Ptr>& commandDict() const { return commandDict_; }

private:
    std::map<std::string, VXMenuAction::Ptr> commandDict_;
};
