#pragma once

#include "platform/foundation/ServiceSlot.h"

namespace platform {

class StatusItem;

// Shows the status items where the desktop behind the platform has no menu bar of the program's
// kind to draw them in (the simulated session draws them in its own bar, each time it pictures
// the screen). Told on the main thread whenever an item came, moved or changed its look, and
// when it left the bar.
class StatusItemHost {
public:
    virtual ~StatusItemHost() = default;
    virtual void itemNeedsDisplay(StatusItem& item) = 0;
    virtual void itemDidLeave(const StatusItem& item) = 0;
    // Whether the host shows the items away from their place in the bar and tells them itself
    // where the pointer is (a tray): the bar's own tracking then leaves them alone.
    virtual bool tracksPointer() const { return false; }

    static StatusItemHost* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<StatusItemHost>& slot();
};

}  // namespace platform
