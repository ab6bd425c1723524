#include "platform/events/HotKeySystem.h"

namespace platform {

namespace {
ServiceSlot<HotKeySystem> installedHotKeySystem{"the hot-key system"};
}

HotKeySystem* HotKeySystem::sharedIfAny() { return installedHotKeySystem.get(); }
ServiceSlot<HotKeySystem>& HotKeySystem::slot() { return installedHotKeySystem; }

}  // namespace platform
