#include "platform/x11/XPressHolds.h"

#include "platform/foundation/SystemLog.h"

#include <X11/Xlib.h>

namespace platform::x11 {

namespace {

// The buttons a tap may take; the wheel's (4 to 7) are never held.
constexpr unsigned kHeldButtons[] = {1, 2, 3, 8, 9};
constexpr unsigned kAllButtonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

void warnOnce(bool& warned, const std::string& what) {
    if (warned) return;
    warned = true;
    SystemLog::write(SystemLog::Level::Warning, "X11: " + what);
}

}  // namespace

XPressHolds::XPressHolds(XConnection& connection, XEventThread& thread) : connection_(connection), thread_(thread) {}

void XPressHolds::setKeyboardMap(std::shared_ptr<const XKeyboardMap> map) {
    map_ = std::move(map);
    regrabEscape();
}

void XPressHolds::holdEscape(bool hold) {
    {
        std::lock_guard lock(mutex_);
        if (wantEscape_ == hold) return;
        wantEscape_ = hold;
    }
    thread_.perform([this] { regrabEscape(); });
}

void XPressHolds::holdButtons(bool hold) {
    {
        std::lock_guard lock(mutex_);
        if (wantButtons_ == hold) return;
        wantButtons_ = hold;
    }
    thread_.perform([this, hold] { grabButtons(hold); });
}

void XPressHolds::regrabEscape() {
    if (connection_.isLost()) return;
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    bool want = false;
    {
        std::lock_guard lock(mutex_);
        want = wantEscape_;
    }
    const std::optional<uint8_t> escape = map_ ? map_->xKeyCode(kKeyCodeEscape) : std::nullopt;
    const uint8_t wanted = want && escape ? *escape : 0;
    if (wanted == escapeGrabbed_) return;
    const unsigned variants[] = {0u, LockMask, map_ ? map_->numLockMask() : 0u,
                                 LockMask | (map_ ? map_->numLockMask() : 0u)};
    if (escapeGrabbed_ != 0)
        for (unsigned modifiers : variants) XUngrabKey(display, escapeGrabbed_, modifiers, root);
    escapeGrabbed_ = 0;
    if (wanted == 0) {
        XFlush(display);
        return;
    }
    const int refused = connection_.refuses([&](Display* d) {
        for (unsigned modifiers : variants) XGrabKey(d, wanted, modifiers, root, False, GrabModeAsync, GrabModeSync);
    });
    if (refused != 0) {
        for (unsigned modifiers : variants) XUngrabKey(display, wanted, modifiers, root);
        XFlush(display);
        static bool warned = false;
        warnOnce(warned, "another client holds Escape: applications receive it even when the program takes it");
        return;
    }
    escapeGrabbed_ = wanted;
}

void XPressHolds::grabButtons(bool grab) {
    if (connection_.isLost() || grab == buttonsGrabbed_) return;
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    if (!grab) {
        for (unsigned button : kHeldButtons) XUngrabButton(display, button, AnyModifier, root);
        XFlush(display);
        buttonsGrabbed_ = false;
        return;
    }
    const int refused = connection_.refuses([&](Display* d) {
        for (unsigned button : kHeldButtons)
            XGrabButton(d, button, AnyModifier, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeSync,
                        GrabModeAsync, None, None);
    });
    if (refused != 0) {
        for (unsigned button : kHeldButtons) XUngrabButton(display, button, AnyModifier, root);
        XFlush(display);
        static bool warned = false;
        warnOnce(warned, "another client holds the mouse buttons: applications receive every press");
        return;
    }
    buttonsGrabbed_ = true;
}

bool XPressHolds::isHeldDetail(bool isKey, uint32_t detail) const {
    if (isKey) return escapeGrabbed_ != 0 && detail == escapeGrabbed_ && !keyboardTaken_;
    if (!buttonsGrabbed_ || pointerTaken_) return false;
    for (unsigned button : kHeldButtons)
        if (button == detail) return true;
    return false;
}

void XPressHolds::pressEntered(const Event& event, bool isKey, uint32_t detail) {
    if (!isHeldDetail(isKey, detail)) return;
    std::lock_guard lock(mutex_);
    // A slot whose press never froze (its modifiers were not grabbed) is let go after a while.
    Held* slot = nullptr;
    for (Held& held : held_) {
        if (held.serial == 0 || event.timestamp() - held.enteredAt > 1.0) {
            held = Held{};
            if (!slot) slot = &held;
        }
    }
    if (!slot) slot = &held_[0];
    *slot = Held{&event, isKey, detail, false, -1, event.timestamp(), nextSerial_++};
}

bool XPressHolds::handle(XEvent& event) {
    switch (event.type) {
        case KeyPress:
            if (escapeGrabbed_ == 0 || event.xkey.keycode != escapeGrabbed_) return false;
            if (!keyboardTaken_) {
                std::lock_guard lock(mutex_);
                frozeLocked(true, event.xkey.keycode);
            }
            return true;
        case KeyRelease:
            if (escapeGrabbed_ == 0 || event.xkey.keycode != escapeGrabbed_) return false;
            keyboardTaken_ = false;
            return true;
        case ButtonPress:
            if (!pointerTaken_) {
                std::lock_guard lock(mutex_);
                frozeLocked(false, event.xbutton.button);
            }
            return true;
        case ButtonRelease: {
            const unsigned others = event.xbutton.state & kAllButtonMasks &
                                    ~(event.xbutton.button <= 5 ? Button1Mask << (event.xbutton.button - 1) : 0u);
            if (others == 0) pointerTaken_ = false;
            return true;
        }
        default: return false;
    }
}

void XPressHolds::frozeLocked(bool isKey, uint32_t detail) {
    Held* found = nullptr;
    for (Held& held : held_) {
        if (held.serial == 0 || held.frozen || held.isKey != isKey || held.detail != detail) continue;
        if (!found || held.serial < found->serial) found = &held;
    }
    if (!found) {
        // A press the stream never saw: nothing will decide on it.
        thread_.perform([this, isKey] { allow(isKey, true); });
        return;
    }
    found->frozen = true;
    if (found->decision >= 0) {
        decideLocked(*found);
        return;
    }
    const uint64_t serial = found->serial;
    thread_.performAfter(kDecisionTimeout, [this, serial] { timeOut(serial); });
}

void XPressHolds::decided(const Event& event, bool passed) {
    std::lock_guard lock(mutex_);
    for (Held& held : held_) {
        if (held.serial == 0 || held.event != &event) continue;
        held.decision = passed ? 1 : 0;
        if (held.frozen) decideLocked(held);
        return;
    }
}

void XPressHolds::decideLocked(Held& held) {
    const bool isKey = held.isKey;
    const bool pass = held.decision != 0;
    held = Held{};
    thread_.perform([this, isKey, pass] { allow(isKey, pass); });
}

void XPressHolds::timeOut(uint64_t serial) {
    std::lock_guard lock(mutex_);
    for (Held& held : held_) {
        if (held.serial != serial || !held.frozen) continue;
        static bool warned = false;
        warnOnce(warned, "a press waited too long for the program's taps and went on to the applications");
        held.decision = 1;
        decideLocked(held);
        return;
    }
}

void XPressHolds::allow(bool isKey, bool pass) {
    if (connection_.isLost()) return;
    const int mode = isKey ? (pass ? ReplayKeyboard : AsyncKeyboard) : (pass ? ReplayPointer : AsyncPointer);
    XAllowEvents(connection_.display(), mode, CurrentTime);
    XFlush(connection_.display());
    if (!pass) (isKey ? keyboardTaken_ : pointerTaken_) = true;
}

}  // namespace platform::x11
