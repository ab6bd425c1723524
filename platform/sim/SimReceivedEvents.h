#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace platform::sim {

// One mouse, key or flags-changed event as an application received it, and what the
// application believed held once it had.
struct SimReceivedEvent {
    uint64_t number = 0;  // counts every event the application received, from 1
    TimePoint time = 0;
    EventType type = kEventNull;
    Point location;
    int64_t button = 0;      // mouse events: 0 left, 1 right, 2.. others
    int64_t clickState = 0;  // mouse events
    uint16_t keyCode = 0;    // key events
    EventFlags flags = 0;
    ProcessID poster = 0;   // the process that posted it; 0 for the user's own input
    uint64_t userData = 0;  // the poster's mark (the program marks its own events)
    std::set<int64_t> buttonsHeld;
    EventFlags modifiersHeld = 0;

    bool isMouse() const;
    bool carries(uint64_t marker) const { return marker != 0 && userData == marker; }
};

// What one application received: its last kKept mouse, key and flags-changed events, and the
// buttons and modifiers it believes held because of them. A press holds its button until a
// release of that button; the modifiers are those of the last flags-changed event, as an
// application that follows the keyboard through its flags changes sees them (the flags carried
// by mouse and key events do not change what it believes). Thread-safe.
class SimReceivedEvents {
public:
    static constexpr std::size_t kKept = 1024;
    // The modifiers an application can believe held: shift, control, option, command and fn.
    static constexpr EventFlags kBelievedModifiers = kEventFlagMaskShortcutModifiers | kEventFlagMaskSecondaryFn;

    // Notes the event, when it is one of those kept; false otherwise.
    bool record(const Event& event, TimePoint time);

    // The kept events, oldest first, and those numbered after `number`.
    std::vector<SimReceivedEvent> events() const;
    std::vector<SimReceivedEvent> since(uint64_t number) const;
    uint64_t count() const;
    std::set<int64_t> buttonsHeld() const;
    EventFlags modifiersHeld() const;
    bool believesNothingHeld() const;

private:
    mutable Mutex mutex_;
    BoundedHistory<SimReceivedEvent> kept_ GUARDED_BY(mutex_){kKept};
    std::set<int64_t> buttonsHeld_ GUARDED_BY(mutex_);
    EventFlags modifiersHeld_ GUARDED_BY(mutex_) = 0;
};

}  // namespace platform::sim
