#pragma once

#include "VXKit/services/VXMenuItemFinder.h"

#include "platform/foundation/ProcessTypes.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A finder that keeps the item's location per process, found or not, until the process is
// forgotten: each process is searched once. A miss because the application did not answer in
// time is not kept (it says nothing of the menus), nor is anything a search found for a process
// that was forgotten while it searched. The cache is locked for each look-up, store and removal
// but not during a search, so two refreshes may both search; the later store wins.
class VXCachedMenuItemFinder : public VXMenuItemFinder {
public:
    using VXMenuItemFinder::VXMenuItemFinder;

    // Searches the menu bar unless the process already has a location; a negative process
    // identifier is ignored.
    void refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid);
    // The same for a menu bar read at the given generation: nothing is stored when a process
    // was forgotten since.
    void refreshCacheForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid, uint64_t generation);
    uint64_t forgetGeneration() const;
    // The cached item, when it is still there and still valid; never searches.
    VXUIElement::Ptr cachedItemForMenuBar(const VXUIElement::Ptr& menuBar, platform::ProcessID pid) const;
    void forgetPidNum(platform::ProcessID pid);

    std::optional<VXMenuItemLocation> cachedLocation(platform::ProcessID pid) const;
    std::vector<platform::ProcessID> cachedPids() const;
    // "{pid = location; ...}" in process order.
    std::string description() const;

private:
    mutable std::mutex cacheMutex_;
    std::map<platform::ProcessID, VXMenuItemLocation> cache_;
    // Counts forgets: a search that began before one stores nothing.
    uint64_t forgetGeneration_ = 0;
};
