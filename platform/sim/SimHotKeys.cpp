#include "platform/sim/SimHotKeys.h"

#include <algorithm>

namespace platform::sim {

void SimHotKeys::reserve(ProcessID owner, const KeyCombo& keyCombo) {
    MutexLock lock(mutex_);
    entries_.push_back(Entry{nextID_++, owner, keyCombo, {}});
}

std::vector<KeyCombo> SimHotKeys::registeredByProgram() const {
    MutexLock lock(mutex_);
    std::vector<KeyCombo> combos;
    for (const Entry& entry : entries_)
        if (entry.owner == ownPid_) combos.push_back(entry.keyCombo);
    return combos;
}

bool SimHotKeys::isTakenLocked(const KeyCombo& keyCombo) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.keyCombo.overlaps(keyCombo); });
}

std::optional<HotKeySystem::RegistrationID> SimHotKeys::registerHotKey(const KeyCombo& keyCombo, PressHandler handler) {
    MutexLock lock(mutex_);
    if (isTakenLocked(keyCombo)) return std::nullopt;
    const RegistrationID id = nextID_++;
    entries_.push_back(Entry{id, ownPid_, keyCombo, std::move(handler)});
    return id;
}

void SimHotKeys::unregisterHotKey(RegistrationID registration) {
    MutexLock lock(mutex_);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.id == registration && entry.owner == ownPid_; });
}

bool SimHotKeys::takeKeyEvent(const Event& event) {
    const EventType type = event.type();
    if (type != kEventKeyDown && type != kEventKeyUp) return false;
    const auto keyCode = static_cast<uint16_t>(event.integerValueField(kKeyboardEventKeycode));
    PressHandler handler;
    {
        MutexLock lock(mutex_);
        if (type == kEventKeyUp) {
            auto down = keysDown_.find(keyCode);
            if (down == keysDown_.end()) return false;
            keysDown_.erase(down);
            return true;
        }
        auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.keyCombo.matches(keyCode, event.flags()); });
        if (entry == entries_.end()) return false;
        if (event.integerValueField(kKeyboardEventAutorepeat) != 0) return true;
        keysDown_.insert(keyCode);
        handler = entry->handler;
    }
    if (handler) handler();
    return true;
}

}  // namespace platform::sim
