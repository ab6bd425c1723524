#include "platform/x11/XHotKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>

namespace platform::x11 {

XHotKeys::XHotKeys(XConnection& connection, XEventThread& thread) : connection_(connection), thread_(thread) {
    thread_.performAndWait([this] {
        // Repeats come as presses without releases between, so that they can be told apart.
        if (!connection_.isLost()) XkbSetDetectableAutoRepeat(connection_.display(), True, nullptr);
    });
}

XHotKeys::~XHotKeys() {
    thread_.performAndWait([this] {
        std::lock_guard lock(mutex_);
        for (const Grab& g : grabs_) ungrab(g);
        grabs_.clear();
        if (!connection_.isLost()) XFlush(connection_.display());
    });
}

bool XHotKeys::grab(Grab& g) {
    g.keyCode = 0;
    if (!map_ || connection_.isLost()) return false;
    const std::optional<uint8_t> keyCode = map_->xKeyCode(g.keyCombo.keyCode());
    if (!keyCode) return false;
    const unsigned modifiers = map_->xModifiers(KeyCombo::eventFlagsFromModifiers(g.keyCombo.modifiers()));
    const Window root = DefaultRootWindow(connection_.display());
    const std::array<unsigned, 4> all = map_->lockVariants(modifiers);
    // Some variants may be had before another client's refuses one: none of them stays.
    const bool grabbed = connection_.grabsAllOrNone(
        [&](Display* d) {
            for (unsigned m : all) XGrabKey(d, *keyCode, m, root, False, GrabModeAsync, GrabModeAsync);
        },
        [&](Display* d) {
            for (unsigned m : all) XUngrabKey(d, *keyCode, m, root);
        });
    if (!grabbed) return false;
    g.keyCode = *keyCode;
    g.modifiers = modifiers;
    return true;
}

void XHotKeys::ungrab(const Grab& g) {
    if (g.keyCode == 0 || !map_ || connection_.isLost()) return;
    Display* display = connection_.display();
    for (unsigned m : map_->lockVariants(g.modifiers)) XUngrabKey(display, g.keyCode, m, DefaultRootWindow(display));
}

std::optional<HotKeySystem::RegistrationID> XHotKeys::registerHotKey(const KeyCombo& keyCombo, PressHandler handler) {
    std::optional<RegistrationID> registered;
    thread_.performAndWait([&] {
        Grab g{0, keyCombo, std::move(handler)};
        if (!grab(g)) return;
        std::lock_guard lock(mutex_);
        g.id = nextID_++;
        registered = g.id;
        grabs_.push_back(std::move(g));
    });
    return registered;
}

void XHotKeys::unregisterHotKey(RegistrationID registration) {
    thread_.performAndWait([&] {
        std::lock_guard lock(mutex_);
        auto found = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.id == registration; });
        if (found == grabs_.end()) return;
        ungrab(*found);
        if (!connection_.isLost()) XFlush(connection_.display());
        grabs_.erase(found);
    });
}

void XHotKeys::setKeyboardMap(std::shared_ptr<const XKeyboardMap> map) {
    std::lock_guard lock(mutex_);
    for (const Grab& g : grabs_) ungrab(g);
    map_ = std::move(map);
    // A combination the new keyboard cannot give, or another client took meanwhile, stays
    // registered without a grab: it cannot be pressed.
    for (Grab& g : grabs_) grab(g);
}

bool XHotKeys::handle(XEvent& event) {
    if (event.type != KeyPress && event.type != KeyRelease) return false;
    const unsigned keyCode = event.xkey.keycode;
    PressHandler handler;
    {
        std::lock_guard lock(mutex_);
        const unsigned locks = map_ ? map_->lockMasks() : LockMask;
        const unsigned state = event.xkey.state & ~locks & 0xff;
        auto found = std::find_if(grabs_.begin(), grabs_.end(),
                                  [&](const Grab& g) { return g.keyCode == keyCode && g.modifiers == state; });
        if (event.type == KeyRelease) {
            const bool told = keyCode < 256 && down_.test(keyCode);
            if (told) down_.reset(keyCode);
            return told || found != grabs_.end();
        }
        if (found == grabs_.end()) return false;
        if (keyCode < 256 && down_.test(keyCode)) return true;  // a repeat
        if (keyCode < 256) down_.set(keyCode);
        handler = found->handler;
    }
    if (handler) handler();
    return true;
}

}  // namespace platform::x11
