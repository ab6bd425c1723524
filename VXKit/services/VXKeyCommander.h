#pragma once

#include "VXKit/services/VXCommander.h"
#include "VXKit/services/VXKeyCombo.h"

#include "platform/foundation/Value.h"

#include <map>
#include <string>
#include <vector>

// The edit commands "cut", "copy" and "paste" as keyboard combinations, performed by pressing
// them. Main thread.
class VXKeyCommander : public VXCommander {
public:
    // No combination is set at first.
    VXKeyCommander() = default;

    static VXKeyCommander& sharedInstance();

    // "cut", "copy", "paste", in this order.
    static const std::vector<std::string>& allCommands();

    // Command-X, Command-C and Command-V, by character.
    void setDefaultKeyCombos();
    // For every command, the combination of the dictionary's entry under its name (property-list
    // form); a command the dictionary lacks gets an empty combination, which presses nothing.
    void setKeyCombosWithDictionary(const platform::Dictionary& combos);
    void setKeyCombo(VXKeyCombo combo, const std::string& command);
    // Null when none is set.
    const VXKeyCombo* keyComboForCommand(const std::string& command) const;
    const std::map<std::string, VXKeyCombo>& commandDict() const { return commandDict_; }

    // Presses the command's combination; nothing happens when it has none.
    void performCommand(const std::string& command) override;

private:
    std::map<std::string, VXKeyCombo> commandDict_;
};
