#pragma once

#include <string>
#include <vector>

namespace desktop {

// What the X server holds down, as `xinput query-state` reports it for every slave pointer and
// keyboard of the master devices (the masters themselves cannot be queried; a master holds what
// any of its slaves holds, the XTEST slaves taking every XTest post).
struct HeldInput {
    std::vector<int> buttons;
    std::vector<int> keys;  // X keycodes
    bool none() const { return buttons.empty() && keys.empty(); }
    std::string describe() const;  // "buttons 1; keys 50" for test messages

    static HeldInput query(const std::string& displayName);
};

}  // namespace desktop
