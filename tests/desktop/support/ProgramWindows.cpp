#include "tests/desktop/support/ProgramWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <stdexcept>

namespace desktop {

namespace {

unsigned long cardinal(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        value = *reinterpret_cast<const unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

std::string utf8(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 8)
        value.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return value;
}

// The program's windows come and go while they are read: one gone between the listing and a
// question about it is no error of the test's. Any other error goes to the handler before.
XErrorHandler previousHandler = nullptr;
int ignoringVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

std::vector<ProgramWindow> programWindows(const std::string& displayName, bool unmappedToo) {
    static const bool handlerSet = [] {
        previousHandler = XSetErrorHandler(ignoringVanishedWindows);
        return true;
    }();
    (void)handlerSet;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) throw std::runtime_error("cannot open display " + displayName);
    std::vector<ProgramWindow> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) && children) {
        for (unsigned i = 0; i < count; ++i) {
            XClassHint hint{};
            if (!XGetClassHint(display, children[i], &hint)) continue;
            const bool ours = hint.res_name && std::string(hint.res_name) == "stillpress";
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
            XWindowAttributes attributes{};
            if (!ours || !XGetWindowAttributes(display, children[i], &attributes) ||
                (attributes.map_state != IsViewable && !unmappedToo))
                continue;
            ProgramWindow window;
            window.id = children[i];
            window.x = attributes.x, window.y = attributes.y;
            window.width = attributes.width, window.height = attributes.height;
            window.overrideRedirect = attributes.override_redirect != 0;
            int rectangles = 0, ordering = 0;
            if (XRectangle* input = XShapeGetRectangles(display, children[i], ShapeInput, &rectangles, &ordering))
                XFree(input);
            window.takesInput = rectangles > 0;
            window.pid = cardinal(display, children[i], "_NET_WM_PID");
            window.name = utf8(display, children[i], "_NET_WM_NAME");
            found.push_back(window);
        }
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    return found;
}

}  // namespace desktop
