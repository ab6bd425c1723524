#pragma once

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/time/Clock.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Alert;
class Menu;
class OpenPanel;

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

struct OpenPanelResponse {
    // The paths chosen; none cancels the panel.
    std::optional<std::vector<std::string>> choose;
    TimeInterval after = 0;
};

// The session answers menus and alerts through this (scripted answers in tests and scenarios).
// Asked on the main thread when a menu has opened, an alert or an open panel shows. Without one,
// menus are dismissed, alerts take their first button and open panels are cancelled at once.
class UserResponder {
public:
    virtual ~UserResponder() = default;
    virtual MenuResponse respondToMenu(const Menu& menu) = 0;
    virtual AlertResponse respondToAlert(const Alert& alert) = 0;
    // Without an answer of its own an open panel is cancelled.
    virtual OpenPanelResponse respondToOpenPanel(const OpenPanel& /*panel*/) { return {}; }

    static UserResponder* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<UserResponder>& slot();
};

}  // namespace platform
