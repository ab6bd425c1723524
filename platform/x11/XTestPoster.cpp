#include "platform/x11/XTestPoster.h"

#include "platform/foundation/time/Clock.h"
#include "platform/x11/XInputDecoder.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <cstdlib>

namespace platform::x11 {

namespace {

using Kind = XPostedEvents::Kind;

struct ModifierKey {
    EventFlags flag;
    uint16_t keyCode;
};

// The order the keyboard's modifiers go down in, as the program posts them.
constexpr ModifierKey kModifierKeys[] = {
    {kEventFlagMaskCommand, kKeyCodeCommand},
    {kEventFlagMaskAlternate, kKeyCodeOption},
    {kEventFlagMaskControl, kKeyCodeControl},
    {kEventFlagMaskShift, kKeyCodeShift},
};

bool isMouseDown(EventType type) { return isMouseDownType(type); }
bool isMouseUp(EventType type) { return isMouseUpType(type); }
bool isMove(EventType type) {
    return type == kEventMouseMoved || type == kEventLeftMouseDragged || type == kEventRightMouseDragged ||
           type == kEventOtherMouseDragged;
}

// A scroll's lines, as many wheel clicks as the program asked for, within reason.
int clicks(int64_t lines) { return static_cast<int>(std::min<int64_t>(std::llabs(lines), 10)); }

}  // namespace

XTestPoster::XTestPoster(XConnection& connection, XPostedEvents& posted, std::function<EventFlags()> userFlags)
    : connection_(connection), posted_(posted), userFlags_(std::move(userFlags)) {
    int event = 0, error = 0, major = 0, minor = 0;
    available_ = XTestQueryExtension(connection_.display(), &event, &error, &major, &minor);
}

XTestPoster::~XTestPoster() { releaseAll(); }

void XTestPoster::setKeyboardMap(std::shared_ptr<const XKeyboardMap> map) {
    std::lock_guard lock(mutex_);
    map_ = std::move(map);
}

uint32_t XTestPoster::heldButtons() const {
    std::lock_guard lock(mutex_);
    return heldButtons_;
}

EventFlags XTestPoster::heldModifiers() const {
    std::lock_guard lock(mutex_);
    return postedModifiers_ | addedModifiers_;
}

void XTestPoster::record(Kind kind, uint32_t detail, const Event& event, bool passesTaps, const EventTap* afterTap) {
    XPostedEvents::Posted posted;
    posted.kind = kind;
    posted.detail = detail;
    posted.eventType = event.type();
    posted.location = event.location();
    posted.userData = event.integerValueField(kEventSourceUserData);
    posted.clickState = event.integerValueField(kMouseEventClickState);
    posted.flags = event.flags();
    posted.passesTaps = passesTaps;
    posted.afterTap = afterTap;
    posted.postedAt = Clock::current().now();
    posted_.record(posted);
}

void XTestPoster::sendButton(uint32_t xButton, bool down) {
    if (!connection_.isLost()) XTestFakeButtonEvent(connection_.display(), xButton, down, CurrentTime);
}

void XTestPoster::sendKey(uint8_t xKeyCode, bool down) {
    if (!connection_.isLost()) XTestFakeKeyEvent(connection_.display(), xKeyCode, down, CurrentTime);
}

void XTestPoster::sendMotion(Point location) {
    if (connection_.isLost()) return;
    XTestFakeMotionEvent(connection_.display(), -1, static_cast<int>(std::lround(location.x)),
                         static_cast<int>(std::lround(location.y)), CurrentTime);
}

void XTestPoster::flushLocked() {
    if (!connection_.isLost()) XFlush(connection_.display());
}

void XTestPoster::post(const Event& event, EventTapLocation location, const EventTap* afterTap, Point pointer) {
    if (!available_) return;
    const bool passesTaps = location != EventTapLocation::AnnotatedSession;
    std::lock_guard lock(mutex_);
    const EventType type = event.type();
    if (isMouseDown(type) || isMouseUp(type) || isMove(type)) {
        postMouseLocked(event, passesTaps, afterTap, pointer);
    } else if (type == kEventKeyDown || type == kEventKeyUp) {
        postKeyLocked(event, passesTaps, afterTap);
    } else if (type == kEventFlagsChanged) {
        // A tap lets go of modifiers it had added (the program's release it owed the
        // applications): the keys held for them go up.
        holdModifiersLocked(addedModifiers_ & event.flags());
    } else if (type == kEventScrollWheel) {
        const int64_t vertical = event.integerValueField(kScrollWheelEventDeltaAxis1);
        const int64_t horizontal = event.integerValueField(kScrollWheelEventDeltaAxis2);
        auto wheel = [&](uint32_t xButton, int count) {
            for (int i = 0; i < count; ++i) {
                record(Kind::ButtonDown, xButton, event, passesTaps, afterTap);
                sendButton(xButton, true);
                record(Kind::ButtonUp, xButton, event, passesTaps, afterTap);
                sendButton(xButton, false);
            }
        };
        wheel(vertical > 0 ? 4 : 5, clicks(vertical));
        wheel(horizontal > 0 ? 6 : 7, clicks(horizontal));
    }
    flushLocked();
}

void XTestPoster::postMouseLocked(const Event& event, bool passesTaps, const EventTap* afterTap, Point pointer) {
    const EventType type = event.type();
    const Point at = event.location();
    if (isMove(type)) {
        if (heldButtons_ != 0) holdModifiersLocked(event.flags());
        record(Kind::Motion, 0, event, passesTaps, afterTap);
        sendMotion(at);
        return;
    }
    // A click happens where it is posted: the pointer goes there first, as the program's move.
    if (std::fabs(at.x - pointer.x) >= 0.5 || std::fabs(at.y - pointer.y) >= 0.5) {
        Event move = event;
        move.setType(heldButtons_ != 0 ? kEventLeftMouseDragged : kEventMouseMoved);
        record(Kind::Motion, 0, move, passesTaps, afterTap);
        sendMotion(at);
    }
    const uint32_t xButton = XInputDecoder::xButtonOf(event.integerValueField(kMouseEventButtonNumber));
    const uint32_t bit = xButton < 32 ? 1u << xButton : 0;
    if (isMouseDown(type)) {
        holdModifiersLocked(event.flags());
        record(Kind::ButtonDown, xButton, event, passesTaps, afterTap);
        sendButton(xButton, true);
        heldButtons_ |= bit;
    } else {
        record(Kind::ButtonUp, xButton, event, passesTaps, afterTap);
        sendButton(xButton, false);
        heldButtons_ &= ~bit;
        if (heldButtons_ == 0) holdModifiersLocked(0);
    }
}

void XTestPoster::postKeyLocked(const Event& event, bool passesTaps, const EventTap* afterTap) {
    if (!map_) return;
    const int64_t keyCode = event.integerValueField(kKeyboardEventKeycode);
    if (keyCode < 0 || keyCode > 0xffff) return;
    const std::optional<uint8_t> xKeyCode = map_->xKeyCode(static_cast<uint16_t>(keyCode));
    if (!xKeyCode) return;  // fn, and keys the keyboard does not have
    const bool down = event.type() == kEventKeyDown;
    if (const EventFlags modifier = modifierFlagOfKey(keyCode)) {
        // The key is now the program's to let go, whoever's flags it stood for before.
        addedModifiers_ &= ~modifier;
        postedModifiers_ = down ? postedModifiers_ | modifier : postedModifiers_ & ~modifier;
        Event flagsChange = event;
        flagsChange.setType(kEventFlagsChanged);
        record(down ? Kind::KeyDown : Kind::KeyUp, *xKeyCode, flagsChange, passesTaps, afterTap);
    } else {
        record(down ? Kind::KeyDown : Kind::KeyUp, *xKeyCode, event, passesTaps, afterTap);
    }
    sendKey(*xKeyCode, down);
    heldKeys_.set(*xKeyCode, down);
}

void XTestPoster::holdModifiersLocked(EventFlags flags) {
    if (!map_) return;
    const EventFlags wanted = flags & kEventFlagMaskShortcutModifiers & ~userFlags_() & ~postedModifiers_;
    for (const ModifierKey& key : kModifierKeys) {
        const bool want = (wanted & key.flag) != 0;
        if (want == ((addedModifiers_ & key.flag) != 0)) continue;
        const std::optional<uint8_t> xKeyCode = map_->xKeyCode(key.keyCode);
        if (!xKeyCode) continue;
        addedModifiers_ = want ? addedModifiers_ | key.flag : addedModifiers_ & ~key.flag;
        Event change;
        change.setType(kEventFlagsChanged);
        change.setFlags(addedModifiers_ | postedModifiers_);
        change.setIntegerValueField(kKeyboardEventKeycode, key.keyCode);
        record(want ? Kind::KeyDown : Kind::KeyUp, *xKeyCode, change, false, nullptr);
        sendKey(*xKeyCode, want);
        heldKeys_.set(*xKeyCode, want);
    }
}

void XTestPoster::followTapFlags(EventFlags flags) {
    std::lock_guard lock(mutex_);
    if (heldButtons_ == 0 || ((flags ^ addedModifiers_) & kEventFlagMaskShortcutModifiers & ~userFlags_()) == 0) return;
    holdModifiersLocked(flags);
    flushLocked();
}

void XTestPoster::userReleased(uint32_t xButton, bool fromXTest) {
    std::lock_guard lock(mutex_);
    const uint32_t bit = xButton < 32 ? 1u << xButton : 0;
    if ((heldButtons_ & bit) == 0) return;
    heldButtons_ &= ~bit;
    // The user's own device let go while the program still held the button: the drag is over.
    if (!fromXTest) {
        Event release;
        release.setType(kEventLeftMouseUp);
        record(Kind::ButtonUp, xButton, release, false, nullptr);
        sendButton(xButton, false);
    }
    if (heldButtons_ == 0) holdModifiersLocked(0);
    flushLocked();
}

void XTestPoster::warp(Point location) {
    if (connection_.isLost()) return;
    Display* display = connection_.display();
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, static_cast<int>(std::lround(location.x)),
                 static_cast<int>(std::lround(location.y)));
    XFlush(display);
}

void XTestPoster::releaseAll() {
    std::lock_guard lock(mutex_);
    Event release;
    for (uint32_t xButton = 1; xButton < 32; ++xButton) {
        if ((heldButtons_ & (1u << xButton)) == 0) continue;
        release.setType(kEventLeftMouseUp);
        record(Kind::ButtonUp, xButton, release, false, nullptr);
        sendButton(xButton, false);
    }
    heldButtons_ = 0;
    for (size_t code = 0; code < heldKeys_.size(); ++code) {
        if (!heldKeys_.test(code)) continue;
        release.setType(kEventKeyUp);
        record(Kind::KeyUp, static_cast<uint32_t>(code), release, false, nullptr);
        sendKey(static_cast<uint8_t>(code), false);
    }
    heldKeys_.reset();
    postedModifiers_ = addedModifiers_ = 0;
    if (!connection_.isLost()) XSync(connection_.display(), False);
}

}  // namespace platform::x11
