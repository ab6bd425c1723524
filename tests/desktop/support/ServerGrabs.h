#pragma once

#include <string>

namespace desktop {

// Whether another client holds the pointer or the keyboard grabbed: the test's own connection
// tries to grab each, and lets go at once of what it got.
struct ServerGrabs {
    bool pointerHeld = false;
    bool keyboardHeld = false;
    bool none() const { return !pointerHeld && !keyboardHeld; }

    static ServerGrabs query(const std::string& displayName);
};

}  // namespace desktop
