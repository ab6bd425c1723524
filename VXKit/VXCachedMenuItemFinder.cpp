#include "VXKit/VXCachedMenuItemFinder.h"

void VXCachedMenuItemFinder::refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid) {
    if (pid < 0 || cachedLocation(pid)) return;
    // The search asks the application and may take long: no lock meanwhile.
    VXMenuItemLocation found = findItemInMenuBar(menuBar);
    std::lock_guard lock(cacheMutex_);
    cache_.insert_or_assign(pid, found);
}

VXUIElement::Ptr VXCachedMenuItemFinder::cachedItemForMenuBar(const VXUIElement::Ptr& menuBar,
                                                              platform::ProcessID pid) const {
    std::optional<VXMenuItemLocation> location = cachedLocation(pid);
    if (!location) return nullptr;
    VXUIElement::Ptr item = location->resolveWithMenuBar(menuBar);
    return validate(item) ? item : nullptr;
}

void VXCachedMenuItemFinder::forgetPidNum(platform::ProcessID pid) {
    std::lock_guard lock(cacheMutex_);
    cache_.erase(pid);
}

std::optional<VXMenuItemLocation> VXCachedMenuItemFinder::cachedLocation(platform::ProcessID pid) const {
    std::lock_guard lock(cacheMutex_);
    auto found = cache_.find(pid);
    if (found == cache_.end()) return std::nullopt;
    return found->second;
}

std::string VXCachedMenuItemFinder::description() const {
    std::lock_guard lock(cacheMutex_);
    std::string text = "{";
    for (const auto& [pid, location] : cache_)
        text += std::to_string(pid) + " = " + location.description() + "; ";
    return text + "}";
}
