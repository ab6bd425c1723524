#include "platform/events/EventSource.h"

#include "platform/events/EventSystem.h"

namespace platform {

EventFlags EventSource::flags() const {
    if (state_ == EventSourceStateID::Private) return 0;
    EventSystem* system = EventSystem::sharedIfAny();
    return system ? system->modifierFlags(state_) : 0;
}

}  // namespace platform
