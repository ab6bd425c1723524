#include "VXKit/services/VXCachedMenuItemFinder.h"

void VXCachedMenuItemFinder::refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid) {
    refreshCacheForMenuBar(menuBar, pid, forgetGeneration());
}

uint64_t VXCachedMenuItemFinder::forgetGeneration() const {
    std::lock_guard lock(cacheMutex_);
    return forgetGeneration_;
}

void VXCachedMenuItemFinder::refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid,
                                                    uint64_t generation) {
    if (pid < 0 || cachedLocation(pid)) return;
    // The search asks the application and may take long: no lock meanwhile.
    VXMenuItemLocation found = findItemInMenuBar(menuBar);
    if (found.isNotFound() && menuBar && menuBar->readTimedOut()) return;
    std::lock_guard lock(cacheMutex_);
    if (generation != forgetGeneration_) return;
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
    ++forgetGeneration_;
}

std::vector<platform::ProcessID> VXCachedMenuItemFinder::cachedPids() const {
    std::lock_guard lock(cacheMutex_);
    std::vector<platform::ProcessID> pids;
    for (const auto& [pid, location] : cache_) pids.push_back(pid);
    return pids;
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
    for (const auto& [pid, location] : cache_) text += std::to_string(pid) + " = " + location.description() + "; ";
    return text + "}";
}
