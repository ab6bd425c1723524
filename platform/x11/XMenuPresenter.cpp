#include "platform/x11/XMenuPresenter.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuWindow.h"

#include <X11/Xlib.h>

namespace platform::x11 {

std::shared_ptr<MenuItem> XMenuPresenter::track(Menu& menu, Point topLeft, const std::function<bool()>& keepRunning) {
    platform::assertMainThread();
    MenuWindow window(menu, topLeft);
    grab(true);
    struct Ungrab {
        XMenuPresenter& presenter;
        ~Ungrab() { presenter.grab(false); }
    } ungrab{*this};
    return window.run(keepRunning);
}

void XMenuPresenter::grab(bool on) {
    thread_.performAndWait([this, on] {
        if (input_.isLost()) return;
        Display* display = input_.display();
        if (on) {
            // No pointer events are reported for the grab: the raw events tell the program all.
            XGrabPointer(display, DefaultRootWindow(display), False, 0, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime);
            XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        } else {
            XUngrabPointer(display, CurrentTime);
            XUngrabKeyboard(display, CurrentTime);
        }
        XFlush(display);
    });
}

}  // namespace platform::x11
