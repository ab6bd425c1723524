#pragma once

#include "platform/events/HotKey.h"
#include "platform/events/HotKeySystem.h"
#include "platform/foundation/WeakSelf.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// The program's registry of hot keys, by identifier. Registering hands the combination to the
// session's hot-key facility; a press of it runs the hot key's action from the main queue,
// unless the hot key was unregistered meanwhile. Main thread.
class HotKeyCenter {
public:
    static HotKeyCenter& sharedCenter();
    // Forgets every registration without asking the session (which has gone or is new).
    static void resetShared();

    HotKeyCenter() = default;
    HotKeyCenter(const HotKeyCenter&) = delete;
    HotKeyCenter& operator=(const HotKeyCenter&) = delete;

    // False when the combination is not a valid hot-key combination, the identifier is already
    // registered, there is no session, or the combination is taken (by this program or another
    // application); nothing is registered then.
    bool registerHotKey(HotKey hotKey);
    // Nothing happens when no hot key has that identifier.
    void unregisterHotKey(std::string_view identifier);
    // The registered hot key with that identifier, or null.
    const HotKey* hotKeyWithIdentifier(std::string_view identifier) const;

    // While paused (a shortcut is being recorded) the combinations are given back to the
    // session, so that their presses reach the key window like any other key; resuming takes
    // them again, and drops a hot key whose combination another application took meanwhile.
    // Pauses nest. A hot key registered while paused is taken when the pause ends.
    void pause();
    void resume();
    bool isPaused() const { return pauses_ > 0; }

private:
    struct Registration {
        explicit Registration(HotKey key) : hotKey(std::move(key)) {}
        HotKey hotKey;
        // The session's registration; none while paused.
        std::optional<HotKeySystem::RegistrationID> id;
        // Ends when unregistered, so that a press already queued does nothing, even once the
        // identifier is registered anew.
        WeakSelf<Registration> self{this};
    };

    static void pressed(const Registration& registration);
    // Hands the combination to the session's facility; false when it is taken.
    static bool take(HotKeySystem& system, Registration& registration);

    std::map<std::string, Registration, std::less<>> registrations_;
    int pauses_ = 0;
};

}  // namespace platform
