#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ServiceSlot.h"

#include <functional>
#include <memory>

namespace platform {

class Menu;
class MenuItem;

// Shows menus for a person to choose from, where the desktop behind the platform has one (the
// X11 desktop); without one installed, the session's UserResponder answers menus.
class MenuPresenter {
public:
    virtual ~MenuPresenter() = default;
    // Shows the menu with its top left corner at the point (screen coordinates) and tracks it in
    // the event-tracking mode until an item is chosen (answered), the menu is dismissed, or
    // `keepRunning` turns false (null). Main thread.
    virtual std::shared_ptr<MenuItem> track(Menu& menu, Point topLeft, const std::function<bool()>& keepRunning) = 0;

    static MenuPresenter* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<MenuPresenter>& slot();
};

}  // namespace platform
