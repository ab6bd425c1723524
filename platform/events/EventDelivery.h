#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/ServiceSlot.h"

#include <functional>

namespace platform {

// The end of the session's event stream: every event as it reaches an application, with the
// application that received it (0: nobody). The program's application shell watches it to
// handle its own events and to feed event monitors. The session behind the platform implements
// it. Observers are called on the delivering thread, without locks held.
class EventDelivery {
public:
    using Observer = std::function<void(ProcessID receiver, const EventRef& event)>;

    virtual ~EventDelivery() = default;
    [[nodiscard]] virtual Observation observeDeliveries(Observer observer) = 0;

    // The delivery of the session in force, or null.
    static EventDelivery* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<EventDelivery>& slot();
};

}  // namespace platform
