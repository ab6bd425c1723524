#include "platform/events/EventSystem.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<EventSystem*> installedEventSystem{nullptr};
}

EventSystem& EventSystem::shared() {
    EventSystem* system = installedEventSystem.load();
    if (!system) throw std::logic_error("no session: the event system is not installed");
    return *system;
}

EventSystem* EventSystem::sharedIfAny() { return installedEventSystem.load(); }

void EventSystem::setShared(EventSystem* system) { installedEventSystem.store(system); }

}  // namespace platform
