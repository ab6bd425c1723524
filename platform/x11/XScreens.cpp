#include "platform/x11/XScreens.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace platform::x11 {

namespace {

// The window manager's work area of the first desktop, in root coordinates (empty: none).
Rect workAreaOf(XConnection& connection) {
    Display* display = connection.display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Rect area;
    if (XGetWindowProperty(display, DefaultRootWindow(display), connection.atom("_NET_WORKAREA"), 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count >= 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        area = Rect(static_cast<double>(values[0]), static_cast<double>(values[1]), static_cast<double>(values[2]),
                    static_cast<double>(values[3]));
    }
    if (data) XFree(data);
    return area;
}

Rect intersection(const Rect& a, const Rect& b) {
    const double minX = std::max(a.minX(), b.minX()), maxX = std::min(a.maxX(), b.maxX());
    const double minY = std::max(a.minY(), b.minY()), maxY = std::min(a.maxY(), b.maxY());
    return Rect(minX, minY, std::max(0.0, maxX - minX), std::max(0.0, maxY - minY));
}

}  // namespace

XScreens::XScreens(XConnection& connection) : connection_(connection) {
    int error = 0;
    if (XRRQueryExtension(connection_.display(), &eventBase_, &error)) {
        XRRSelectInput(connection_.display(), DefaultRootWindow(connection_.display()), RRScreenChangeNotifyMask);
    } else {
        eventBase_ = -1;
    }
    read();
}

std::vector<Screen> XScreens::arrange(std::vector<Rect> monitors, const Rect& workArea) {
    std::vector<Screen> screens;
    if (monitors.empty()) return screens;
    // Global display coordinates are the root window's: x as it is, y up from the primary
    // monitor's bottom edge (the program flips with the primary's height alone).
    const double bottom = monitors.front().maxY();
    for (const Rect& m : monitors) {
        const Rect visible = workArea.width() > 0 && workArea.height() > 0 ? intersection(m, workArea) : m;
        auto flip = [&](const Rect& r) { return Rect(r.minX(), bottom - r.maxY(), r.width(), r.height()); };
        screens.push_back(Screen{flip(m), flip(visible)});
    }
    return screens;
}

void XScreens::read() {
    if (connection_.isLost()) return;
    Display* display = connection_.display();
    std::vector<Rect> monitors;
    if (eventBase_ >= 0) {
        int count = 0;
        if (XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
            for (int i = 0; i < count; ++i) {
                const Rect frame(info[i].x, info[i].y, info[i].width, info[i].height);
                if (info[i].primary) monitors.insert(monitors.begin(), frame);
                else monitors.push_back(frame);
            }
            XRRFreeMonitors(info);
        }
    }
    if (monitors.empty())
        monitors.push_back(
            Rect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))));
    std::vector<Screen> screens = arrange(std::move(monitors), workAreaOf(connection_));
    std::lock_guard lock(mutex_);
    screens_ = std::move(screens);
}

bool XScreens::handle(XEvent& event) {
    if (event.type == PropertyNotify && event.xproperty.atom == connection_.atom("_NET_WORKAREA")) {
        read();
        return false;
    }
    if (eventBase_ < 0 || event.type != eventBase_ + RRScreenChangeNotify) return false;
    XRRUpdateConfiguration(&event);
    read();
    return true;
}

std::vector<Screen> XScreens::screens() const {
    std::lock_guard lock(mutex_);
    return screens_;
}

}  // namespace platform::x11
