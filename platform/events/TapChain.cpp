#include "platform/events/TapChain.h"

#include <algorithm>

namespace platform {

void TapChain::add(const std::shared_ptr<EventTap>& tap) {
    std::lock_guard lock(mutex_);
    if (tap->placement() == EventTapPlacement::HeadInsert) {
        taps_.insert(taps_.begin(), tap);
    } else {
        taps_.push_back(tap);
    }
}

void TapChain::remove(EventTap& tap) {
    std::lock_guard lock(mutex_);
    std::erase_if(taps_, [&tap](const auto& t) { return t.get() == &tap; });
}

std::shared_ptr<EventTap> TapChain::after(const EventTap* after, EventType type) const {
    std::lock_guard lock(mutex_);
    auto it = taps_.begin();
    if (after) {
        it = std::find_if(taps_.begin(), taps_.end(), [after](const auto& tap) { return tap.get() == after; });
        if (it == taps_.end()) return nullptr;
        ++it;
    }
    for (; it != taps_.end(); ++it)
        if ((*it)->isEnabled() && (*it)->wants(type)) return *it;
    return nullptr;
}

bool TapChain::mayTake(EventType type) const {
    std::lock_guard lock(mutex_);
    return std::any_of(taps_.begin(), taps_.end(), [type](const auto& tap) {
        return tap->isValid() && tap->options() == EventTapOptions::Default && tap->wants(type);
    });
}

void TapChain::detachAll() {
    std::vector<std::shared_ptr<EventTap>> taps;
    {
        std::lock_guard lock(mutex_);
        taps.swap(taps_);
    }
    for (auto& tap : taps) tap->detachFromSystem();
}

}  // namespace platform
