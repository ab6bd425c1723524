#include "platform/sim/SimLoginItems.h"

#include <algorithm>

namespace platform::sim {

std::vector<std::string> SimLoginItems::items() const {
    MutexLock lock(mutex_);
    return items_;
}

template <class Edit>
void SimLoginItems::change(Edit edit) {
    // Tried on a copy first, so that a change that changes nothing tells nobody; announced
    // without the lock, since observers read the list.
    {
        MutexLock lock(mutex_);
        std::vector<std::string> trial = items_;
        if (!edit(trial)) return;
    }
    willChangeValueForKey(kItemsKey);
    {
        MutexLock lock(mutex_);
        edit(items_);
    }
    didChangeValueForKey(kItemsKey);
}

void SimLoginItems::add(const std::string& path) {
    change([&](std::vector<std::string>& items) {
        if (std::find(items.begin(), items.end(), path) != items.end()) return false;
        items.push_back(path);
        return true;
    });
}

void SimLoginItems::addFirst(const std::string& path) {
    change([&](std::vector<std::string>& items) {
        if (!items.empty() && items.front() == path) return false;
        std::erase(items, path);
        items.insert(items.begin(), path);
        return true;
    });
}

void SimLoginItems::remove(const std::string& path) {
    change([&](std::vector<std::string>& items) { return std::erase(items, path) > 0; });
}

std::optional<std::string> SimLoginItems::resolvedPath(const std::string& item) const {
    MutexLock lock(mutex_);
    if (missing_.contains(item)) return std::nullopt;
    return item;
}

void SimLoginItems::setMissing(const std::string& path, bool missing) {
    MutexLock lock(mutex_);
    if (missing) missing_.insert(path);
    else missing_.erase(path);
}

}  // namespace platform::sim
