#include "platform/events/EventDelivery.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<EventDelivery*> sharedDelivery{nullptr};
}

EventDelivery* EventDelivery::sharedIfAny() { return sharedDelivery.load(); }
void EventDelivery::setShared(EventDelivery* delivery) { sharedDelivery.store(delivery); }

}  // namespace platform
