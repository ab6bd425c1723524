#include "VXKit/services/VXKeyCommander.h"
#include "platform/foundation/time/MainThread.h"

VXKeyCommander& VXKeyCommander::sharedInstance() {
    platform::assertMainThread();
    static VXKeyCommander commander;
    return commander;
}

const std::vector<std::string>& VXKeyCommander::allCommands() {
    platform::assertMainThread();
    static const std::vector<std::string> commands = {"cut", "copy", "paste"};
    return commands;
}

void VXKeyCommander::setDefaultKeyCombos() {
    platform::assertMainThread();
    const char* keys[] = {"X", "C", "V"};
    for (size_t i = 0; i < allCommands().size(); ++i)
        setKeyCombo(VXKeyCombo(keys[i], std::nullopt, platform::kEventFlagMaskCommand), allCommands()[i]);
}

void VXKeyCommander::setKeyCombosWithDictionary(const platform::Dictionary& combos) {
    platform::assertMainThread();
    for (const std::string& command : allCommands()) {
        const auto it = combos.find(command);
        setKeyCombo(VXKeyCombo::withPlistRepresentation(it == combos.end() ? platform::Value() : it->second), command);
    }
}

void VXKeyCommander::setKeyCombo(VXKeyCombo combo, const std::string& command) {
    platform::assertMainThread();
    commandDict_.insert_or_assign(command, std::move(combo));
}

const VXKeyCombo* VXKeyCommander::keyComboForCommand(const std::string& command) const {
    platform::assertMainThread();
    const auto it = commandDict_.find(command);
    return it == commandDict_.end() ? nullptr : &it->second;
}

void VXKeyCommander::performCommand(const std::string& command) {
    platform::assertMainThread();
    if (const VXKeyCombo* combo = keyComboForCommand(command)) combo->press();
}
