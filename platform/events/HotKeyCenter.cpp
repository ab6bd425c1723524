#include "platform/events/HotKeyCenter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/SessionState.h"

#include <utility>

namespace platform {

namespace {
// The program's hot keys were registered with the session's hot-key facility.
const SessionState::Registration endsWithTheSession{SessionStage::platform, [] { HotKeyCenter::resetShared(); }};
}  // namespace

HotKeyCenter& HotKeyCenter::sharedCenter() {
    platform::assertMainThread();
    static HotKeyCenter center;
    return center;
}

void HotKeyCenter::resetShared() {
    platform::assertMainThread();
    sharedCenter().registrations_.clear();
}

bool HotKeyCenter::registerHotKey(HotKey hotKey) {
    platform::assertMainThread();
    if (!hotKey.keyCombo().isValidHotKeyCombo() || registrations_.contains(hotKey.identifier())) return false;
    HotKeySystem* system = HotKeySystem::sharedIfAny();
    if (!system) return false;
    std::string identifier = hotKey.identifier();
    const auto made = registrations_.try_emplace(std::move(identifier), std::move(hotKey)).first;
    Registration& registration = made->second;
    // The press comes on the delivering thread; the action runs on the main queue, and only if
    // the hot key is still the one registered by then.
    auto id = system->registerHotKey(registration.hotKey.keyCombo(), [self = registration.self.weak()] {
        dispatch::asyncMain([self] {
            if (const Registration* pressedOne = self.get()) pressed(*pressedOne);
        });
    });
    if (!id) {
        registrations_.erase(made);
        return false;
    }
    registration.id = *id;
    return true;
}

void HotKeyCenter::unregisterHotKey(std::string_view identifier) {
    platform::assertMainThread();
    auto found = registrations_.find(identifier);
    if (found == registrations_.end()) return;
    if (HotKeySystem* system = HotKeySystem::sharedIfAny()) system->unregisterHotKey(found->second.id);
    registrations_.erase(found);
}

const HotKey* HotKeyCenter::hotKeyWithIdentifier(std::string_view identifier) const {
    platform::assertMainThread();
    auto found = registrations_.find(identifier);
    return found == registrations_.end() ? nullptr : &found->second.hotKey;
}

void HotKeyCenter::pressed(const Registration& registration) {
    // A copy: the action may unregister its own hot key.
    const HotKey::Action action = registration.hotKey.action();
    if (action) action();
}

}  // namespace platform
