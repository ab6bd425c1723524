#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/StatusItemHost.h"
#include "platform/x11/StatusItemRemote.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"

#include <map>
#include <memory>
#include <string>

union _XEvent;

namespace platform::x11 {

// The status items as XEmbed icons in the desktop's system tray (the owner of the screen's
// `_NET_SYSTEM_TRAY_S<n>` selection), for a desktop without a status-notifier host. Each item is
// a small window of its own, docked by the tray's request and drawn by the item on the bar's
// colour; a press on it presses the item (its menu opens under the item's place in the bar), and
// the pointer over it reaches the item's tracking areas, so that resting on the icon switches
// clicking on as on the bar. A connection and an `XEventThread` of its own take the icons'
// events. When the tray goes away, the items go to the fallback host for the rest of the run.
// Main thread, but for the event thread's own.
class XTrayIcons final : public StatusItemHost {
public:
    // The tray's window on the display's default screen, or 0 when none runs.
    static unsigned long trayOf(XConnection& connection);

    // Throws std::runtime_error when the display cannot be reached. `fallback` outlives this.
    XTrayIcons(const std::string& display, StatusItemHost& fallback);
    ~XTrayIcons() override;
    XTrayIcons(const XTrayIcons&) = delete;
    XTrayIcons& operator=(const XTrayIcons&) = delete;

    void itemNeedsDisplay(StatusItem& item) override;
    void itemDidLeave(const StatusItem& item) override;
    // The pointer over an icon is the tray's to tell, until the tray goes.
    bool tracksPointer() const override { return !fallback_.tookOver(); }

private:
    struct Icon;
    void handle(_XEvent& event);
    void dock(const std::shared_ptr<Icon>& icon);
    void paint(Icon& icon);
    void trayLeft();
    void fallBack();

    StatusItemFallback fallback_;
    std::unique_ptr<XConnection> connection_;
    std::map<const StatusItem*, std::shared_ptr<Icon>> icons_;  // main thread
    std::map<unsigned long, std::shared_ptr<Icon>> byWindow_;   // event thread
    unsigned long tray_ = 0;                                    // event thread
    std::shared_ptr<XTrayIcons*> token_;
    XEventThread thread_;
};

}  // namespace platform::x11
