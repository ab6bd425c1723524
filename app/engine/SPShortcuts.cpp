#include "app/engine/SPShortcuts.h"

#include "VXKit/VXObserve.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPShortcutIdentifiers.h"
#include "app/engine/SPTriggerable.h"
#include "platform/foundation/UserDefaults.h"

#include <array>
#include <utility>

namespace {

// Event-flag form ↔ older form.
constexpr std::array<std::pair<uint64_t, uint32_t>, 4> kModifierPairs = {{
    {0x100000, 0x100},  // command
    {0x80000, 0x800},   // option
    {0x40000, 0x1000},  // control
    {0x20000, 0x200},   // shift
}};
constexpr uint32_t kFunctionKeyModifier = 0x800000;

// The record keys the shortcut recorder writes.
constexpr const char* kRecordKeyCode = "keyCode";
constexpr const char* kRecordModifierFlags = "modifierFlags";

}  // namespace

SPShortcuts::SPShortcuts(SPEngine& engine) : engine_(engine) {}

uint32_t SPShortcuts::legacyModifiers(uint64_t eventFlags) {
    uint32_t legacy = 0;
    for (const auto& [flag, old] : kModifierPairs)
        if (eventFlags & flag) legacy |= old;
    return legacy;
}

uint64_t SPShortcuts::eventFlagModifiers(uint32_t legacy) {
    uint64_t flags = 0;
    for (const auto& [flag, old] : kModifierPairs)
        if (legacy & old) flags |= flag;
    return flags;
}

void SPShortcuts::setupHotKeys() {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (!defaults.boolForKey("ShortcutsDictionaryImported")) {
        importOldShortcuts();
        defaults.setBool("ShortcutsDictionaryImported", true);
    }
    for (const std::string& identifier : SPShortcutIdentifiers::shortcutIdentifiers()) {
        observers_.push_back(VXObserveDefaultsKey(
            SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier),
            [this, identifier] { processHotKeyChange(identifier); }));
    }
}

void SPShortcuts::importOldShortcuts() {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const platform::Value legacy = defaults.objectForKey("ShortcutsDictionary");
    const platform::Dictionary* entries = legacy.asDictionary();
    if (!entries) return;
    for (const auto& [identifier, entry] : *entries) {
        const platform::Value* keyCode = entry.find("keyCode");
        const platform::Value* modifiers = entry.find("modifiers");
        if (!keyCode || !modifiers || !keyCode->isNumber() || !modifiers->isNumber()) continue;
        platform::Dictionary record;
        record[kRecordKeyCode] = *keyCode;
        record[kRecordModifierFlags] = platform::Value(static_cast<int64_t>(
            eventFlagModifiers(static_cast<uint32_t>(modifiers->integerValue().value_or(0)))));
        defaults.setObject(SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier),
                           platform::Value(std::move(record)));
    }
}

void SPShortcuts::registerHotKeys() {
    for (const std::string& identifier : SPShortcutIdentifiers::shortcutIdentifiers())
        processHotKeyChange(identifier);
}

void SPShortcuts::processHotKeyChange(std::string_view identifier) {
    unregisterHotKeyWithIdentifier(identifier);
    if (engine_.stillpressOn() || identifier == "On-Off") registerHotKeyWithIdentifier(identifier);
}

void SPShortcuts::unregisterHotKeyWithIdentifier(std::string_view identifier) {
    if (auto found = registered_.find(identifier); found != registered_.end()) registered_.erase(found);
}

void SPShortcuts::registerHotKeyWithIdentifier(std::string_view identifier) {
    const platform::Value record = platform::UserDefaults::standard().objectForKey(
        SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier));
    const platform::Value* keyCode = record.find(kRecordKeyCode);
    const platform::Value* flags = record.find(kRecordModifierFlags);
    if (!keyCode || !flags || !keyCode->isNumber() || !flags->isNumber()) return;
    Combination combination;
    combination.keyCode = static_cast<uint16_t>(keyCode->integerValue().value_or(0));
    combination.modifiers = legacyModifiers(static_cast<uint64_t>(flags->integerValue().value_or(0)));
    if (SPShortcutIdentifiers::keyIsFKey(combination.keyCode)) combination.modifiers |= kFunctionKeyModifier;
    // A plain key without modifiers would take that key from every application.
    if (combination.modifiers == 0) return;
    if (!engine_.entryNamed(identifier)) return;
    registered_[std::string(identifier)] = combination;
}

void SPShortcuts::hotKeyFired(std::string_view identifier) {
    SPTriggerable* entry = engine_.entryNamed(identifier);
    if (!entry || !registered_.contains(identifier)) return;
    engine_.shortcutWillFire();
    entry->performTriggeredActionFromKeyboard();
}
