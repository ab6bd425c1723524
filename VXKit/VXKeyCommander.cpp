#include "VXKit/VXKeyCommander.h"

VXKeyCommander& VXKeyCommander::sharedInstance() {
    static VXKeyCommander commander;
    return commander;
}

const std::vector<std::string>& VXKeyCommander::allCommands() {
    static const std::vector<std::string> commands = {"cut", "copy", "paste"};
    return commands;
}

void VXKeyCommander::setDefaultKeyCombos() {
    const char* keys[] = {"X", "C", "V"};
    for (size_t i = 0; i < allCommands().size(); ++i)
        setKeyCombo(VXKeyCombo(keys[i], std::nullopt, platform::kEventFlagMaskCommand), allCommands()[i]);
}

void VXKeyCommander::setKeyCombosWithDictionary(const platform::Dictionary& combos) {
    for (const std::string& command : allCommands()) {
        const auto it = combos.find(command);
        setKeyCombo(VXKeyCombo::withPlistRepresentation(it == combos.end() ? platform::Value() : it->second), command);
    }
}

void VXKeyCommander::setKeyCombo(VXKeyCombo combo, const std::string& command) {
    commandDict_.insert_or_assign(command, std::move(combo));
}

const VXKeyCombo* VXKeyCommander::keyComboForCommand(const std::string& command) const {
    const auto it = commandDict_.find(command);
    return it == commandDict_.end() ? nullptr : &it->second;
}

void VXKeyCommander::performCommand(const std::string& command) {
    if (const VXKeyCombo* combo = keyComboForCommand(command)) combo->press();
}
