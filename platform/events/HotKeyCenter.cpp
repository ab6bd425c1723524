#include "platform/events/HotKeyCenter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainThread.h"

#include <utility>

namespace platform {

HotKeyCenter& HotKeyCenter::sharedCenter() {
    platform::assertMainThread();
    static HotKeyCenter center;
    return center;
}

void HotKeyCenter::resetShared() {
    platform::assertMainThread();
    HotKeyCenter& center = sharedCenter();
    for (auto& [identifier, registration] : center.registrations_) *registration.live = false;
    center.registrations_.clear();
}

HotKeyCenter::~HotKeyCenter() {
    for (auto& [identifier, registration] : registrations_) *registration.live = false;
}

bool HotKeyCenter::registerHotKey(HotKey hotKey) {
    platform::assertMainThread();
    if (!hotKey.keyCombo().isValidHotKeyCombo() || registrations_.contains(hotKey.identifier()))
        return false;
    HotKeySystem* system = HotKeySystem::sharedIfAny();
    if (!system) return false;
    auto live = std::make_shared<bool>(true);
    // The press comes on the delivering thread; the action runs on the main queue, and only if
    // the hot key is still the one registered by then.
    auto id = system->registerHotKey(hotKey.keyCombo(), [identifier = hotKey.identifier(), live] {
        dispatch::asyncMain([identifier, live] {
            if (*live) sharedCenter().pressed(identifier, live);
        });
    });
    if (!id) return false;
    std::string identifier = hotKey.identifier();
    registrations_.emplace(std::move(identifier), Registration{std::move(hotKey), *id, std::move(live)});
    return true;
}

void HotKeyCenter::unregisterHotKey(std::string_view identifier) {
    platform::assertMainThread();
    auto found = registrations_.find(identifier);
    if (found == registrations_.end()) return;
    *found->second.live = false;
    if (HotKeySystem* system = HotKeySystem::sharedIfAny()) system->unregisterHotKey(found->second.id);
    registrations_.erase(found);
}

const HotKey* HotKeyCenter::hotKeyWithIdentifier(std::string_view identifier) const {
    platform::assertMainThread();
    auto found = registrations_.find(identifier);
    return found == registrations_.end() ? nullptr : &found->second.hotKey;
}

void HotKeyCenter::pressed(const std::string& identifier, const std::shared_ptr<bool>& live) const {
    auto found = registrations_.find(identifier);
    if (found == registrations_.end() || found->second.live != live) return;
    // A copy: the action may unregister its own hot key.
    const HotKey::Action action = found->second.hotKey.action();
    if (action) action();
}

}  // namespace platform
