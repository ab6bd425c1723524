#include "platform/foundation/NotificationListeners.h"

#include <functional>

namespace platform {

size_t NotificationListeners::bucket(size_t nameHash, const void* sender) {
    const size_t mixed = nameHash ^ (std::hash<const void*>{}(sender)*0x9e3779b97f4a7c15u);
    return mixed % kBuckets;
}

size_t NotificationListeners::bucket(std::string_view name, const void* sender) {
    return bucket(std::hash<std::string_view>{}(name), sender);
}

void NotificationListeners::count(const NotificationCenter::Filter& filter, int change) {
    std::atomic<uint32_t>& counter = filter.name.empty() ? anyName_ : named_[bucket(filter.name, filter.sender)];
    if (change > 0) counter.fetch_add(1, std::memory_order_release);
    else counter.fetch_sub(1, std::memory_order_release);
}

bool NotificationListeners::mayHear(std::string_view name, const void* sender) const {
    if (anyName_.load(std::memory_order_acquire) > 0) return true;
    const size_t nameHash =
        std::hash<std::string_view>{}(name);  // once: a window following the pointer posts a move per move
    if (named_[bucket(nameHash, nullptr)].load(std::memory_order_acquire) > 0) return true;
    return sender && named_[bucket(nameHash, sender)].load(std::memory_order_acquire) > 0;
}

}  // namespace platform
