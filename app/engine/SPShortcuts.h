#pragma once

#include "VXKit/foundation/VXBlockObserver.h"
#include "platform/events/ShortcutRecord.h"

#include <string>
#include <string_view>
#include <vector>

class SPEngine;

// The value under "SPShortcut." + identifier, as the shortcut recorder writes it.
using SPShortcutRecord = platform::ShortcutRecord;

// The engine's global shortcuts: each click-table entry listed as a shortcut identifier may have
// a key combination recorded under "SPShortcut." + identifier. The hot keys follow the setting
// and clicking being on (while off, only "On-Off" is registered); a press performs the entry as
// from the keyboard. Stores nothing of its own beyond the registrations. Main thread.
class SPShortcuts {
public:
    // The engine is not owned and outlives the shortcuts.
    explicit SPShortcuts(SPEngine& engine);
    // Unregisters its hot keys: a press must never reach a gone engine.
    ~SPShortcuts();
    SPShortcuts(const SPShortcuts&) = delete;
    SPShortcuts& operator=(const SPShortcuts&) = delete;

    // The one-time import of the legacy form, then an observer per shortcut setting.
    void setupHotKeys();
    void registerHotKeys();
    void processHotKeyChange(std::string_view identifier);
    void unregisterHotKeyWithIdentifier(std::string_view identifier);
    void registerHotKeyWithIdentifier(std::string_view identifier);
    void importOldShortcuts();

    // The shortcut's combination was pressed.
    void hotKeyFired(std::string_view identifier);

private:
    SPEngine& engine_;
    // The shortcut identifiers, read once at setup.
    std::vector<std::string> identifiers_;
    std::vector<VXBlockObserver> observers_;
};
