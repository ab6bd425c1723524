#include "platform/sim/SimLoginItems.h"

#include <algorithm>

namespace platform::sim {

std::vector<std::string> SimLoginItems::items() const {
    std::lock_guard lock(mutex_);
    return items_;
}

void SimLoginItems::add(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (std::find(items_.begin(), items_.end(), path) != items_.end()) return;
    }
    willChangeValueForKey(kItemsKey);
    {
        std::lock_guard lock(mutex_);
        items_.push_back(path);
    }
    didChangeValueForKey(kItemsKey);
}

void SimLoginItems::remove(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (std::find(items_.begin(), items_.end(), path) == items_.end()) return;
    }
    willChangeValueForKey(kItemsKey);
    {
        std::lock_guard lock(mutex_);
        std::erase(items_, path);
    }
    didChangeValueForKey(kItemsKey);
}

}  // namespace platform::sim
