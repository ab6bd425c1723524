#include "platform/x11/XWindowOwners.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace platform::x11 {

namespace {

bool hasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                        &after, &data) == Success &&
                     type != None;
    if (data) XFree(data);
    return has;
}

std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
        found.assign(children, children + count);
    if (children) XFree(children);
    return found;
}

}  // namespace

ProcessID XWindowOwners::pidProperty(Window window) {
    Display* display = connection_.display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ProcessID pid = 0;
    if (XGetWindowProperty(display, window, connection_.atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = static_cast<ProcessID>(*reinterpret_cast<const unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

XWindowOwners::Window XWindowOwners::clientWindow(Window window) {
    if (connection_.isLost() || window == 0) return 0;
    Display* display = connection_.display();
    const Atom wmState = connection_.atom("WM_STATE");
    const Atom wmPid = connection_.atom("_NET_WM_PID");
    // Breadth first, a few levels: frames hold their client near the top.
    std::vector<Window> level{window};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (Window candidate : level) {
            if (hasProperty(display, candidate, wmState) || hasProperty(display, candidate, wmPid)) return candidate;
            for (Window child : childrenOf(display, candidate)) next.push_back(child);
        }
        level = std::move(next);
    }
    return 0;
}

ProcessID XWindowOwners::ownerOf(Window window) {
    if (connection_.isLost() || window == 0) return 0;
    {
        std::lock_guard lock(mutex_);
        if (auto known = owners_.find(window); known != owners_.end()) return known->second;
    }
    const Window client = clientWindow(window);
    const ProcessID pid = client ? pidProperty(client) : 0;
    std::lock_guard lock(mutex_);
    if (owners_.size() >= kKept) owners_.clear();
    owners_.insert_or_assign(window, pid);
    return pid;
}

ProcessID XWindowOwners::ownerOfFocus() {
    if (connection_.isLost()) return 0;
    Display* display = connection_.display();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may be a window inside the application's top-level window: climb to the top.
    const Window root = DefaultRootWindow(display);
    for (int depth = 0; focus != 0 && focus != PointerRoot && focus != root && depth < 32; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root) return ownerOf(focus);
        focus = parent;
    }
    return 0;
}

void XWindowOwners::forget() {
    std::lock_guard lock(mutex_);
    owners_.clear();
}

}  // namespace platform::x11
