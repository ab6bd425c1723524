#include "platform/events/EventSystem.h"

namespace platform {

namespace {
ServiceSlot<EventSystem> installedEventSystem{"the event system"};
}

EventSystem& EventSystem::shared() { return installedEventSystem.require(); }

EventSystem* EventSystem::sharedIfAny() { return installedEventSystem.get(); }

ServiceSlot<EventSystem>& EventSystem::slot() { return installedEventSystem; }

}  // namespace platform
