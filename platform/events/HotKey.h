#pragma once

#include "platform/events/KeyCombo.h"

#include <functional>
#include <string>
#include <utility>

namespace platform {

// A system-wide keyboard shortcut: a key combination, the identifier the program finds it by,
// and the action run on the main thread each time the combination is pressed.
class HotKey {
public:
    using Action = std::function<void()>;

    HotKey(std::string identifier, KeyCombo keyCombo, Action action)
        : identifier_(std::move(identifier)), keyCombo_(keyCombo), action_(std::move(action)) {}

    const std::string& identifier() const { return identifier_; }
    const KeyCombo& keyCombo() const { return keyCombo_; }
    const Action& action() const { return action_; }

private:
    std::string identifier_;
    KeyCombo keyCombo_;
    Action action_;
};

}  // namespace platform
