#pragma once

#include "platform/events/Event.h"
#include "platform/events/HotKeySystem.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/ProcessTypes.h"

#include <set>
#include <vector>

namespace platform::sim {

// The session's hot-key registry: the program's hot keys and the combinations other
// applications hold. A key-down that matches one is taken out of the event stream at delivery
// (after the taps, which see it as any key), and so is its key-up; no application receives
// them. A press of one of the program's hot keys calls its handler; a repeat of a held key is
// taken without calling it again.
class SimHotKeys final : public HotKeySystem {
public:
    explicit SimHotKeys(ProcessID ownPid) : ownPid_(ownPid) {}

    // Another application holds the combination: the program cannot register it, and its
    // presses do not reach the frontmost application.
    void reserve(ProcessID owner, const KeyCombo& keyCombo);
    // The combinations the program has registered, in the order registered.
    std::vector<KeyCombo> registeredByProgram() const;

    // At delivery: true when the key event belongs to a hot key and goes no further.
    bool takeKeyEvent(const Event& event);

    std::optional<RegistrationID> registerHotKey(const KeyCombo& keyCombo, PressHandler handler) override;
    void unregisterHotKey(RegistrationID registration) override;

private:
    struct Entry {
        RegistrationID id;
        ProcessID owner;
        KeyCombo keyCombo;
        PressHandler handler;  // empty for another application's
    };

    bool isTakenLocked(const KeyCombo& keyCombo) const REQUIRES(mutex_);

    const ProcessID ownPid_;
    mutable Mutex mutex_;
    std::vector<Entry> entries_ GUARDED_BY(mutex_);
    RegistrationID nextID_ GUARDED_BY(mutex_) = 1;
    // Keys whose key-down was taken: their key-up is taken too.
    std::multiset<uint16_t> keysDown_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
