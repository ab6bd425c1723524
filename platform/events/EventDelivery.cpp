#include "platform/events/EventDelivery.h"

namespace platform {

namespace {
ServiceSlot<EventDelivery> sharedDelivery{"the event delivery"};
}

EventDelivery* EventDelivery::sharedIfAny() { return sharedDelivery.get(); }
ServiceSlot<EventDelivery>& EventDelivery::slot() { return sharedDelivery; }

}  // namespace platform
