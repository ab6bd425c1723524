#include "VXKit/services/VXMenuCommander.h"

void VXMenuCommander::setMenuAction(VXMenuAction::Ptr action, const std::string& command) {
    if (action) commandDict_[command] = std::move(action);
}

void VXMenuCommander::setElement(VXUIElement::Ptr element, const std::string& command) {
    setMenuAction(VXMenuAction::make(std::move(element)), command);
}

VXMenuAction::Ptr VXMenuCommander::menuActionForCommand(const std::string& command) const {
    auto found = commandDict_.find(command);
    return found == commandDict_.end() ? nullptr : found->second;
}

void VXMenuCommander::performCommand(const std::string& command) {
    if (VXMenuAction::Ptr action = menuActionForCommand(command)) action->press();
}

std::string VXMenuCommander::description() const {
    std::string text;
    for (const auto& [name, action] : commandDict_) text += "[" + name + ":" + action->description() + "]";
    return text;
}
