#pragma once

#include "platform/ui/StatusItemHost.h"

#include <map>
#include <memory>

namespace platform {
class Panel;
}

namespace platform::x11 {

// The status items on an X desktop without a status-notifier host or a tray the program can
// use: each item a small always-on-top window of its own where the status bar lays it out (the
// top right of the primary screen), drawn by the item itself on a strip of the bar's colour.
// Presses on it reach the status bar through the application shell, as on a menu bar, and every
// pointer move reaches the item's tracking areas. Main thread only.
class XStatusItemWindows final : public StatusItemHost {
public:
    XStatusItemWindows();
    ~XStatusItemWindows() override;

    void itemNeedsDisplay(StatusItem& item) override;
    void itemDidLeave(const StatusItem& item) override;

private:
    std::map<const StatusItem*, std::unique_ptr<Panel>> windows_;
};

}  // namespace platform::x11
