#include "platform/events/HotKeySystem.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<HotKeySystem*> installedHotKeySystem{nullptr};
}

HotKeySystem* HotKeySystem::sharedIfAny() { return installedHotKeySystem.load(); }
void HotKeySystem::setShared(HotKeySystem* system) { installedHotKeySystem.store(system); }

}  // namespace platform
