#include "VXKit/foundation/VXSyntheticEvents.h"

#include "VXKit/foundation/VXPointerOverride.h"
#include "platform/events/Input.h"
#include "platform/foundation/time/Clock.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace {

using platform::EventFlags;

constexpr platform::TimeInterval kKeyPause = 0.025;

uint64_t makeMarker() {
    uint64_t marker = 0;
    while (marker == 0) {
        ssize_t got = getrandom(&marker, sizeof marker, 0);
        if (got != static_cast<ssize_t>(sizeof marker) && errno != EINTR)
            throw std::runtime_error("no entropy for the own-event marker");
    }
    return marker;
}

struct ModifierKey {
    EventFlags flag;
    uint16_t keyCode;
};

constexpr ModifierKey kModifierKeys[] = {
    {platform::kEventFlagMaskCommand, platform::kKeyCodeCommand},
    {platform::kEventFlagMaskAlternate, platform::kKeyCodeOption},
    {platform::kEventFlagMaskControl, platform::kKeyCodeControl},
    {platform::kEventFlagMaskShift, platform::kKeyCodeShift},
};

constexpr EventFlags kModifierKeyMask = platform::kEventFlagMaskShortcutModifiers;

}  // namespace

uint64_t VXOwnEventMarker() {
    static const uint64_t marker = makeMarker();
    return marker;
}

bool VXIsOwnEvent(const platform::Event& event) {
    return static_cast<uint64_t>(event.integerValueField(platform::kEventSourceUserData)) == VXOwnEventMarker();
}

void VXPostOwnEvent(platform::EventTapLocation location, const platform::EventRef& event) {
    event->setIntegerValueField(platform::kEventSourceUserData, static_cast<int64_t>(VXOwnEventMarker()));
    platform::postEvent(location, event);
}

void VXPostMouseEventWithFlags(platform::EventType type, int64_t clickState, EventFlags flags, double x, double y) {
    platform::EventSource source(platform::EventSourceStateID::CombinedSession);
    platform::EventRef event = platform::Event::makeMouse(&source, type, {x, y}, 0);
    event->setFlags(event->flags() | flags);
    event->setIntegerValueField(platform::kMouseEventClickState, clickState);
    VXPostOwnEvent(platform::EventTapLocation::Session, event);
}

void VXPostMouseEvent(platform::EventType type, int64_t clickState, double x, double y) {
    VXPostMouseEventWithFlags(type, clickState, 0, x, y);
}

void VXPostModifierKeys(const platform::EventSource& source, EventFlags mask, bool down) {
    if ((mask & kModifierKeyMask) == 0) return;
    for (const ModifierKey& key : kModifierKeys) {
        if ((mask & key.flag) == 0) continue;
        VXPostOwnEvent(platform::EventTapLocation::AnnotatedSession,
                       platform::Event::makeKeyboard(&source, key.keyCode, down));
    }
}

void VXPressKeyWithModifiers(uint16_t keyCode, EventFlags flags) {
    platform::Clock& clock = platform::Clock::current();
    const platform::EventSource source(platform::EventSourceStateID::CombinedSession);
    const EventFlags missing = flags & ~VXCurrentModifierFlags();
    VXPostModifierKeys(source, missing, true);
    clock.sleepFor(kKeyPause);
    platform::EventRef down = platform::Event::makeKeyboard(&source, keyCode, true);
    down->setFlags(flags);
    VXPostOwnEvent(platform::EventTapLocation::AnnotatedSession, down);
    clock.sleepFor(kKeyPause);
    VXPostOwnEvent(platform::EventTapLocation::AnnotatedSession,
                   platform::Event::makeKeyboard(&source, keyCode, false));
    clock.sleepFor(kKeyPause);
    VXPostModifierKeys(source, missing, false);
}

void VXPressKeyWithCommand(uint16_t keyCode) { VXPressKeyWithModifiers(keyCode, platform::kEventFlagMaskCommand); }

void VXPressKey(uint16_t keyCode) { VXPressKeyWithModifiers(keyCode, 0); }

const char* VXEventTypeName(platform::EventType type) {
    static constexpr const char* kNames[] = {
        "unk",
        "NSLeftMouseDown",
        "NSLeftMouseUp",
        "NSRightMouseDown",
        "NSRightMouseUp",
        "NSMouseMoved",
        "NSLeftMouseDragged",
        "NSRightMouseDragged",
        "NSMouseEntered",
        "NSMouseExited",
        "NSKeyDown",
        "NSKeyUp",
        "NSFlagsChanged",
        "NSAppKitDefined",
        "NSSystemDefined",
        "NSApplicationDefined",
        "NSPeriodic",
        "NSCursorUpdate",
        "NSEventTypeRotate",
        "NSEventTypeBeginGesture",
        "NSEventTypeEndGesture",
        "unk",
        "NSScrollWheel",
        "NSTabletPoint",
        "NSTabletProximity",
        "NSOtherMouseDown",
        "NSOtherMouseUp",
        "NSOtherMouseDragged",
        "unk",
        "NSEventTypeGesture",
        "NSEventTypeMagnify",
        "NSEventTypeSwipe",
    };
    return type < std::size(kNames) ? kNames[type] : "unk";
}
