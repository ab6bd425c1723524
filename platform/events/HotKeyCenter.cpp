#include "platform/events/HotKeyCenter.h"

#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"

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
    sharedCenter().pauses_ = 0;
}

bool HotKeyCenter::registerHotKey(HotKey hotKey) {
    platform::assertMainThread();
    if (!hotKey.keyCombo().isValidHotKeyCombo() || registrations_.contains(hotKey.identifier())) return false;
    HotKeySystem* system = HotKeySystem::sharedIfAny();
    if (!system) return false;
    std::string identifier = hotKey.identifier();
    const auto made = registrations_.try_emplace(std::move(identifier), std::move(hotKey)).first;
    if (isPaused() || take(*system, made->second)) return true;
    registrations_.erase(made);
    return false;
}

bool HotKeyCenter::take(HotKeySystem& system, Registration& registration) {
    // The press comes on the delivering thread; the action runs on the main queue, and only if
    // the hot key is still the one registered by then.
    registration.id = system.registerHotKey(registration.hotKey.keyCombo(), [self = registration.self.weak()] {
        dispatch::asyncMain([self] {
            if (const Registration* pressedOne = self.get()) pressed(*pressedOne);
        });
    });
    return registration.id.has_value();
}

void HotKeyCenter::unregisterHotKey(std::string_view identifier) {
    platform::assertMainThread();
    auto found = registrations_.find(identifier);
    if (found == registrations_.end()) return;
    if (HotKeySystem* system = HotKeySystem::sharedIfAny(); system && found->second.id)
        system->unregisterHotKey(*found->second.id);
    registrations_.erase(found);
}

void HotKeyCenter::pause() {
    platform::assertMainThread();
    if (pauses_++ > 0) return;
    HotKeySystem* system = HotKeySystem::sharedIfAny();
    for (auto& [identifier, registration] : registrations_) {
        if (system && registration.id) system->unregisterHotKey(*registration.id);
        registration.id.reset();
    }
}

void HotKeyCenter::resume() {
    platform::assertMainThread();
    if (pauses_ == 0 || --pauses_ > 0) return;
    HotKeySystem* system = HotKeySystem::sharedIfAny();
    for (auto it = registrations_.begin(); it != registrations_.end();)
        it = system && take(*system, it->second) ? std::next(it) : registrations_.erase(it);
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
