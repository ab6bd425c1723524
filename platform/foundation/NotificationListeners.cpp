#include "platform/foundation/NotificationListeners.h"

#include <functional>

namespace platform {

size_t NotificationListeners::bucket(std::string_view name, const void* sender) {
    const size_t mixed = std::hash<std::string_view>{}(name) ^ (std::hash<const void*>{}(sender)*0x9e3779b97f4a7c15u);
    return mixed % kBuckets;
}

void NotificationListeners::count(const NotificationCenter::Filter& filter, int change) {
    std::atomic<uint32_t>& counter = filter.name.empty() ? anyName_ : named_[bucket(filter.name, filter.sender)];
    if (change > 0) counter.fetch_add(1, std::memory_order_release);
    else counter.fetch_sub(1, std::memory_order_release);
}

bool NotificationListeners::mayHear(std::string_view name, const void* sender) const {
    if (anyName_.load(std::memory_order_acquire) > 0) return true;
    if (named_[bucket(name, nullptr)].load(std::memory_order_acquire) > 0) return true;
    return sender && named_[bucket(name, sender)].load(std::memory_order_acquire) > 0;
}

}  // namespace platform
