#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventTypes.h"
#include "platform/foundation/Observable.h"

#include <functional>

namespace platform {

// Event monitors of the application shell. A global monitor sees the events of its mask that
// other applications receive; it cannot change them. A local monitor sees the events this
// application receives, before the application handles them, and returns the event to go on
// with (the same, another, or null to swallow it). Handlers run on the main thread, in the
// order the monitors were added; a handler may add or end monitors.
//
// The trust rule of the desktop: unless the user has trusted the program with the
// accessibility interface, global monitors see mouse events only, never keys or modifier
// changes (local monitors see everything sent to this application).
class EventMonitor {
public:
    using GlobalHandler = std::function<void(const Event& event)>;
    using LocalHandler = std::function<EventRef(EventRef event)>;

    static constexpr EventMask kAnyEvent = ~EventMask{0};

    // The monitor lasts as long as its token.
    [[nodiscard]] static Observation addGlobalMonitor(EventMask mask, GlobalHandler handler);
    [[nodiscard]] static Observation addLocalMonitor(EventMask mask, LocalHandler handler);

    // The application shell's own: an event another application received, and one that this
    // application received (returns what goes on to the application, or null).
    static void dispatchGlobal(const EventRef& event);
    static EventRef dispatchLocal(EventRef event);

    // Whether global monitors may see this event now (the trust rule).
    static bool globalMonitorsMaySee(const Event& event);
};

}  // namespace platform
