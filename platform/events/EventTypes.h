#pragma once

#include <cstdint>

namespace platform {

// Event numbering of the desktop's event services: types, fields, flag masks and tap places.
using EventType = uint32_t;
using EventFlags = uint64_t;
using EventField = uint32_t;
using EventMask = uint64_t;

inline constexpr EventType kEventNull = 0;
inline constexpr EventType kEventLeftMouseDown = 1;
inline constexpr EventType kEventLeftMouseUp = 2;
inline constexpr EventType kEventRightMouseDown = 3;
inline constexpr EventType kEventRightMouseUp = 4;
inline constexpr EventType kEventMouseMoved = 5;
inline constexpr EventType kEventLeftMouseDragged = 6;
inline constexpr EventType kEventRightMouseDragged = 7;
inline constexpr EventType kEventKeyDown = 10;
inline constexpr EventType kEventKeyUp = 11;
inline constexpr EventType kEventFlagsChanged = 12;
inline constexpr EventType kEventScrollWheel = 22;
inline constexpr EventType kEventTabletPointer = 23;
inline constexpr EventType kEventTabletProximity = 24;
inline constexpr EventType kEventOtherMouseDown = 25;
inline constexpr EventType kEventOtherMouseUp = 26;
inline constexpr EventType kEventOtherMouseDragged = 27;
inline constexpr EventType kEventGesture = 29;
// Notices a tap's callback receives about the tap itself, whatever its mask.
inline constexpr EventType kEventTapDisabledByTimeout = 0xFFFFFFFE;
inline constexpr EventType kEventTapDisabledByUserInput = 0xFFFFFFFF;

constexpr EventMask eventMaskBit(EventType type) { return type < 64 ? EventMask{1} << type : 0; }
// The mask of the event types named: eventMaskOf(kEventLeftMouseDown, kEventKeyDown).
template <typename... Types>
constexpr EventMask eventMaskOf(Types... types) {
    return (EventMask{0} | ... | eventMaskBit(types));
}
// A mouse event: a press, release, move or drag of any button.
constexpr bool isMouseEventType(EventType type) {
    return (type >= kEventLeftMouseDown && type <= kEventRightMouseDragged) ||
           (type >= kEventOtherMouseDown && type <= kEventOtherMouseDragged);
}
// A press, or a release, of any mouse button.
constexpr bool isMouseDownType(EventType type) {
    return type == kEventLeftMouseDown || type == kEventRightMouseDown || type == kEventOtherMouseDown;
}
constexpr bool isMouseUpType(EventType type) {
    return type == kEventLeftMouseUp || type == kEventRightMouseUp || type == kEventOtherMouseUp;
}

// Integer fields (and the double field pressure). Numbers past kEventFieldCount read 0.
inline constexpr EventField kMouseEventNumber = 0;
inline constexpr EventField kMouseEventClickState = 1;
inline constexpr EventField kMouseEventPressure = 2;
inline constexpr EventField kMouseEventButtonNumber = 3;
inline constexpr EventField kKeyboardEventAutorepeat = 8;
inline constexpr EventField kKeyboardEventKeycode = 9;
inline constexpr EventField kScrollWheelEventDeltaAxis1 = 11;
inline constexpr EventField kScrollWheelEventDeltaAxis2 = 12;
inline constexpr EventField kTabletProximityEventEnterProximity = 38;
// The application the event is going to, where the session knows it as the event enters.
inline constexpr EventField kEventTargetUnixProcessID = 40;
inline constexpr EventField kEventSourceUnixProcessID = 41;
inline constexpr EventField kEventSourceUserData = 42;
inline constexpr EventField kEventFieldCount = 64;

inline constexpr EventFlags kEventFlagMaskAlphaShift = 0x10000;  // caps lock
inline constexpr EventFlags kEventFlagMaskShift = 0x20000;
inline constexpr EventFlags kEventFlagMaskControl = 0x40000;
inline constexpr EventFlags kEventFlagMaskAlternate = 0x80000;  // option
inline constexpr EventFlags kEventFlagMaskCommand = 0x100000;
inline constexpr EventFlags kEventFlagMaskNumericPad = 0x200000;
inline constexpr EventFlags kEventFlagMaskHelp = 0x400000;
inline constexpr EventFlags kEventFlagMaskSecondaryFn = 0x800000;
// The four modifiers a shortcut is registered with and a user holds for a click: shift, control,
// option and command (caps lock, the keypad and help marks and fn are not among them).
inline constexpr EventFlags kEventFlagMaskShortcutModifiers =
    kEventFlagMaskShift | kEventFlagMaskControl | kEventFlagMaskAlternate | kEventFlagMaskCommand;
// The modifier state a keyboard holds (what a source in the combined state starts events with).
inline constexpr EventFlags kEventFlagMaskModifiers = 0xFF0000;

// Key codes are key positions, the same whatever the keyboard layout.
inline constexpr uint16_t kKeyCodeReturn = 36;
inline constexpr uint16_t kKeyCodeTab = 48;
inline constexpr uint16_t kKeyCodeSpace = 49;
inline constexpr uint16_t kKeyCodeEscape = 53;
inline constexpr uint16_t kKeyCodeCommand = 55;
inline constexpr uint16_t kKeyCodeShift = 56;
inline constexpr uint16_t kKeyCodeCapsLock = 57;
inline constexpr uint16_t kKeyCodeOption = 58;
inline constexpr uint16_t kKeyCodeControl = 59;
inline constexpr uint16_t kKeyCodeRightCommand = 54;
inline constexpr uint16_t kKeyCodeRightShift = 60;
inline constexpr uint16_t kKeyCodeRightOption = 61;
inline constexpr uint16_t kKeyCodeRightControl = 62;
inline constexpr uint16_t kKeyCodeFunction = 63;
inline constexpr uint16_t kKeyCodeKeypadEnter = 76;

// The flag a modifier key holds while it is down (either side's key), or 0 for any other key.
constexpr EventFlags modifierFlagOfKey(int64_t keyCode) {
    switch (keyCode) {
        case kKeyCodeCommand:
        case kKeyCodeRightCommand: return kEventFlagMaskCommand;
        case kKeyCodeShift:
        case kKeyCodeRightShift: return kEventFlagMaskShift;
        case kKeyCodeOption:
        case kKeyCodeRightOption: return kEventFlagMaskAlternate;
        case kKeyCodeControl:
        case kKeyCodeRightControl: return kEventFlagMaskControl;
        case kKeyCodeFunction: return kEventFlagMaskSecondaryFn;
        default: return 0;
    }
}

// Where events enter the session: the hardware point (user input), the session point (before
// the session's taps) and the annotated-session point (after them, straight to applications).
enum class EventTapLocation { HID = 0, Session = 1, AnnotatedSession = 2 };
enum class EventTapPlacement { HeadInsert = 0, TailAppend = 1 };
// A default tap may change and swallow events; a listen-only tap only sees them.
enum class EventTapOptions { Default = 0, ListenOnly = 1 };
// Private: a source of its own; CombinedSession: the session's keyboard and pointer state.
enum class EventSourceStateID { Private = -1, CombinedSession = 0, HIDSystem = 1 };

// Phases of a trackpad touch (bits, so that a set of phases is a mask).
enum TouchPhase : uint32_t {
    kTouchPhaseBegan = 1,
    kTouchPhaseMoved = 2,
    kTouchPhaseStationary = 4,
    kTouchPhaseEnded = 8,
    kTouchPhaseCancelled = 16,
    kTouchPhaseTouching = kTouchPhaseBegan | kTouchPhaseMoved | kTouchPhaseStationary,
};

}  // namespace platform
