#pragma once

#include "platform/foundation/Clock.h"

#include <optional>
#include <string>

namespace platform {

class Alert;
class Menu;

// What the person at the session does when the program shows a menu or an alert. Each answer
// comes `after` seconds of the tracking or modal run (on the clock), so that the program's
// timers behave as they would while a person reads and chooses.
struct MenuResponse {
    // The title of the item to choose; none dismisses the menu.
    std::optional<std::string> choose;
    TimeInterval after = 0;
};

struct AlertResponse {
    // The title of the button to press; none presses the first (default) button.
    std::optional<std::string> press;
    TimeInterval after = 0;
};

// The session answers menus and alerts through this (scripted answers in tests and scenarios).
// Asked on the main thread when a menu has opened or an alert shows. Without one, menus are
// dismissed and alerts take their first button at once.
class UserResponder {
public:
    virtual ~UserResponder() = default;
    virtual MenuResponse respondToMenu(const Menu& menu) = 0;
    virtual AlertResponse respondToAlert(const Alert& alert) = 0;

    static UserResponder* sharedIfAny();
    static void setShared(UserResponder* responder);
};

}  // namespace platform
