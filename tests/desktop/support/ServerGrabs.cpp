#include "tests/desktop/support/ServerGrabs.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace desktop {

ServerGrabs ServerGrabs::query(const std::string& displayName) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) throw std::runtime_error("cannot open display " + displayName);
    const Window root = DefaultRootWindow(display);
    ServerGrabs grabs;
    const int pointer = XGrabPointer(display, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    grabs.pointerHeld = pointer == AlreadyGrabbed || pointer == GrabFrozen;
    if (pointer == GrabSuccess) XUngrabPointer(display, CurrentTime);
    const int keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    grabs.keyboardHeld = keyboard == AlreadyGrabbed || keyboard == GrabFrozen;
    if (keyboard == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    XCloseDisplay(display);
    return grabs;
}

}  // namespace desktop
