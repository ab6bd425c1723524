#pragma once

#include "platform/ui/UserResponder.h"

namespace platform::x11 {

class DesktopEntries;

// The person at an X11 desktop answers on screen: each alert is an AlertWindow and each open
// panel an OpenPanelWindow listing the desktop's applications (their desktop files), both
// managed modal windows answered by a dwell's click, a click by hand or the keyboard. The answer
// comes when the person gives it, so it is due at once. Menus are never asked here: the menu
// presenter shows them. Main thread.
class XUserResponder final : public UserResponder {
public:
    explicit XUserResponder(const DesktopEntries& applications) : applications_(applications) {}

    MenuResponse respondToMenu(const Menu& menu) override;
    AlertResponse respondToAlert(const Alert& alert) override;
    OpenPanelResponse respondToOpenPanel(const OpenPanel& panel) override;

private:
    const DesktopEntries& applications_;
};

}  // namespace platform::x11
