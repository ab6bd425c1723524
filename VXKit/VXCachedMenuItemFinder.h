#pragma once

#include "VXKit/VXMenuItemFinder.h"

#include "platform/foundation/ProcessTypes.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

// A finder that keeps the item's location per process, found or not, until the process is
// forgotten: each process is searched once. The cache is locked for each look-up, store and
// removal but not during a search, so two refreshes may both search; the later store wins.
class VXCachedMenuItemFinder : public VXMenuItemFinder {
public:
    using VXMenuItemFinder::VXMenuItemFinder;

    // Searches the menu bar unless the process already has a location; a negative process
    // identifier is ignored.
    void refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid);
    // The cached item, when it is still there and still valid; never searches.
    VXUIElement::Ptr cachedItemForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid) const;
    void forgetPidNum(platform::ProcessID pid);

    std::optional<VXMenuItemLocation> cachedLocation(platform::ProcessID pid) const;
    // "{pid = location; ...}" in process order.
    std::string description() const;

private:
    mutable std::mutex cacheMutex_;
    std::map<platform::ProcessID, VXMenuItemLocation> cache_;
};
