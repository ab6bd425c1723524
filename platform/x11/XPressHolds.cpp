#include "platform/x11/XPressHolds.h"

#include "platform/foundation/SystemLog.h"

#include <X11/Xlib.h>

#include <array>
#include <mutex>
#include <set>

namespace platform::x11 {

namespace {

// The buttons a tap may take; the wheel's (4 to 7) are never held.
constexpr unsigned kHeldButtons[] = {1, 2, 3, 8, 9};
constexpr unsigned kAllButtonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

void warnOnce(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    if (warned.insert(what).second) SystemLog::write(SystemLog::Level::Warning, "X11: " + what);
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
    const std::array<unsigned, 4> variants =
        map_ ? map_->lockVariants(0) : std::array<unsigned, 4>{0, LockMask, 0, LockMask};
    if (escapeGrabbed_ != 0)
        for (unsigned modifiers : variants) XUngrabKey(display, escapeGrabbed_, modifiers, root);
    escapeGrabbed_ = 0;
    if (wanted == 0) {
        XFlush(display);
        return;
    }
    const bool grabbed = grabAllOrNone(
        [&](Display* d) {
            for (unsigned modifiers : variants)
                XGrabKey(d, wanted, modifiers, root, False, GrabModeAsync, GrabModeSync);
        },
        [&](Display* d) {
            for (unsigned modifiers : variants) XUngrabKey(d, wanted, modifiers, root);
        },
        "another client holds Escape: applications receive it even when the program takes it");
    if (!grabbed) return;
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
    buttonsGrabbed_ = grabAllOrNone(
        [&](Display* d) {
            for (unsigned button : kHeldButtons)
                XGrabButton(d, button, AnyModifier, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeSync,
                            GrabModeAsync, None, None);
        },
        [&](Display* d) {
            for (unsigned button : kHeldButtons) XUngrabButton(d, button, AnyModifier, root);
        },
        "another client holds the mouse buttons: applications receive every press");
}

bool XPressHolds::grabAllOrNone(const std::function<void(Display*)>& grab, const std::function<void(Display*)>& ungrab,
                                const char* refusal) {
    if (connection_.grabsAllOrNone(grab, ungrab)) return true;
    warnOnce(refusal);
    return false;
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
        warnOnce("a press waited too long for the program's taps and went on to the applications");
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
