#include "app/engine/SPShortcuts.h"

#include "VXKit/foundation/VXLog.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPShortcutIdentifiers.h"
#include "app/engine/SPTriggerable.h"
#include "platform/events/HotKeyCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"

#include <utility>

namespace {

platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }

std::string prefsKey(std::string_view identifier) {
    return SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier);
}

}  // namespace

SPShortcuts::SPShortcuts(SPEngine& engine) : engine_(engine) {}

SPShortcuts::~SPShortcuts() {
    observers_.clear();
    for (const std::string& identifier : identifiers_) unregisterHotKeyWithIdentifier(identifier);
}

void SPShortcuts::setupHotKeys() {
    platform::assertMainThread();
    if (!defaults().boolForKey(SPPrefsKeyName(SPExtraPrefsKey::ShortcutsDictionaryImported))) {
        importOldShortcuts();
        defaults().setBool(SPPrefsKeyName(SPExtraPrefsKey::ShortcutsDictionaryImported), true);
    }
    identifiers_ = SPShortcutIdentifiers::shortcutIdentifiers();
    for (const std::string& identifier : identifiers_) {
        observers_.push_back(
            SPObservePrefsKey(prefsKey(identifier), [this, identifier] { processHotKeyChange(identifier); }));
    }
}

void SPShortcuts::importOldShortcuts() {
    platform::assertMainThread();
    const platform::Value legacy = defaults().objectForKey(SPPrefsKeyName(SPPrefsKey::ShortcutsDictionary));
    const platform::Dictionary* entries = legacy.asDictionary();
    if (!entries) return;
    for (const auto& [identifier, entry] : *entries) {
        const platform::Value* keyCode = entry.find("keyCode");
        const platform::Value* modifiers = entry.find("modifiers");
        if (!keyCode || !modifiers || !modifiers->isNumber()) continue;
        // A number that is no key code would come back as another key.
        const std::optional<uint16_t> code = SPShortcutRecord::keyCodeFromNumber(*keyCode);
        if (!code) continue;
        const auto older = static_cast<uint32_t>(modifiers->integerValue().value_or(0));
        const SPShortcutRecord record{*code, platform::KeyCombo::eventFlagsFromModifiers(older)};
        defaults().setObject(prefsKey(identifier), record.value());
    }
}

void SPShortcuts::registerHotKeys() {
    platform::assertMainThread();
    for (const std::string& identifier : identifiers_) processHotKeyChange(identifier);
}

void SPShortcuts::processHotKeyChange(std::string_view identifier) {
    platform::assertMainThread();
    unregisterHotKeyWithIdentifier(identifier);
    if (engine_.stillpressOn() || identifier == "On-Off") registerHotKeyWithIdentifier(identifier);
}

void SPShortcuts::unregisterHotKeyWithIdentifier(std::string_view identifier) {
    platform::assertMainThread();
    platform::HotKeyCenter::sharedCenter().unregisterHotKey(prefsKey(identifier));
}

void SPShortcuts::registerHotKeyWithIdentifier(std::string_view identifier) {
    platform::assertMainThread();
    const std::string key = prefsKey(identifier);
    const std::optional<SPShortcutRecord> record = SPShortcutRecord::fromValue(defaults().objectForKey(key));
    if (!record) return;
    uint32_t modifiers = platform::KeyCombo::modifiersFromEventFlags(record->modifierFlags);
    if (SPShortcutIdentifiers::keyIsFKey(record->keyCode)) modifiers |= platform::kHotKeyModifierFunction;
    const platform::KeyCombo combo(record->keyCode, modifiers);
    if (!combo.isValidHotKeyCombo() || !engine_.entryNamed(identifier)) return;
    platform::HotKey hotKey(key, combo, [this, name = std::string(identifier)] { hotKeyFired(name); });
    if (!platform::HotKeyCenter::sharedCenter().registerHotKey(std::move(hotKey)))
        VXLogInfo("the shortcut of " + std::string(identifier) + " is taken: key " + std::to_string(combo.keyCode()) +
                  ", modifiers " + std::to_string(combo.modifiers()));
}

void SPShortcuts::hotKeyFired(std::string_view identifier) {
    platform::assertMainThread();
    SPTriggerable* entry = engine_.entryNamed(identifier);
    if (!entry) return;
    engine_.shortcutWillFire(identifier);
    entry->performTriggeredActionFromKeyboard();
}
