#include "tests/desktop/support/XTestUser.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace desktop {

XTestUser::XTestUser(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (!display_) throw std::runtime_error("cannot open display " + displayName);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest");
}

XTestUser::~XTestUser() { XCloseDisplay(display_); }

void XTestUser::sync() const { XSync(display_, False); }

void XTestUser::warpTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    sync();
}

void XTestUser::moveTo(int x, int y, std::chrono::milliseconds duration) {
    int fromX = 0, fromY = 0;
    pointer(fromX, fromY);
    const double distance = std::hypot(x - fromX, y - fromY);
    const int steps = std::max(1, static_cast<int>(distance / 8));
    const auto pause = duration / steps;
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        warpTo(static_cast<int>(std::lround(fromX + (x - fromX) * t)),
               static_cast<int>(std::lround(fromY + (y - fromY) * t)));
        if (i < steps) std::this_thread::sleep_for(pause);
    }
}

void XTestUser::press(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sync();
}

void XTestUser::release(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sync();
}

void XTestUser::click(unsigned button) {
    press(button);
    release(button);
}

unsigned XTestUser::keycodeOf(const std::string& keysym) const {
    const KeySym symbol = XStringToKeysym(keysym.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    if (code == 0) throw std::invalid_argument("no key for " + keysym);
    return code;
}

void XTestUser::keyDown(const std::string& keysym) {
    XTestFakeKeyEvent(display_, keycodeOf(keysym), True, CurrentTime);
    sync();
}

void XTestUser::keyUp(const std::string& keysym) {
    XTestFakeKeyEvent(display_, keycodeOf(keysym), False, CurrentTime);
    sync();
}

void XTestUser::tap(const std::string& keysym) {
    keyDown(keysym);
    keyUp(keysym);
}

void XTestUser::pointer(int& x, int& y) const {
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &mask);
}

}  // namespace desktop
