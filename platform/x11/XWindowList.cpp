#include "platform/x11/XWindowList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

namespace {

// The window manager's clients, bottom first; nothing without a window manager.
std::vector<Window> managedStacking(XConnection& connection) {
    Display* display = connection.display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), connection.atom("_NET_CLIENT_LIST_STACKING"), 0, 4096,
                           False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data) XFree(data);
    return windows;
}

// The root window's children, bottom first.
std::vector<Window> rootChildren(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children)
        windows.assign(children, children + count);
    if (children) XFree(children);
    return windows;
}

}  // namespace

std::vector<OnScreenWindow> XWindowList::onScreenWindows() const {
    std::vector<OnScreenWindow> list;
    if (connection_.isLost()) return list;
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    std::vector<Window> stacking = managedStacking(connection_);
    const bool managed = !stacking.empty();
    if (!managed) stacking = rootChildren(display);
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, *it, &attributes)) continue;  // gone meanwhile
        if (attributes.map_state != IsViewable || attributes.c_class == InputOnly) continue;
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display, *it, root, 0, 0, &x, &y, &child)) continue;
        const ProcessID owner = owners_.ownerOf(*it);
        if (owner == ownPid_) continue;
        list.push_back(OnScreenWindow{owner, Rect(x, y, attributes.width, attributes.height)});
    }
    return list;
}

}  // namespace platform::x11
