#pragma once

#include "VXKit/VXBlockObserver.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SPEngine;

// The engine's global shortcuts: each click-table entry listed as a shortcut identifier may have
// a key combination recorded under "SPShortcut." + identifier. Registration follows the setting
// and clicking being on (while off, only "On-Off" is registered). The session's hot-key facility
// is not there yet, so the registrations are kept here; hotKeyFired is what it will call. Main
// thread.
class SPShortcuts {
public:
    // A registered shortcut: the key code and the older modifier form (plus fn for F-keys).
    struct Combination {
        uint16_t keyCode = 0;
        uint32_t modifiers = 0;
        bool operator==(const Combination&) const = default;
    };

    // The engine is not owned and outlives the shortcuts.
    explicit SPShortcuts(SPEngine& engine);

    // The one-time import of the legacy form, then an observer per shortcut setting.
    void setupHotKeys();
    void registerHotKeys();
    void processHotKeyChange(std::string_view identifier);
    void unregisterHotKeyWithIdentifier(std::string_view identifier);
    void registerHotKeyWithIdentifier(std::string_view identifier);
    void importOldShortcuts();

    // The shortcut's combination was pressed.
    void hotKeyFired(std::string_view identifier);

    const std::map<std::string, Combination, std::less<>>& registered() const { return registered_; }

    // Event-flag modifiers to the older form and back; bits outside the four modifiers drop.
    static uint32_t legacyModifiers(uint64_t eventFlags);
    static uint64_t eventFlagModifiers(uint32_t legacy);

private:
    SPEngine& engine_;
    std::map<std::string, Combination, std::less<>> registered_;
    std::vector<VXBlockObserver> observers_;
};
