#pragma once

#include "VXKit/foundation/VXUIElement.h"
#include "VXKit/services/VXMenuItemLocation.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

// Finds one menu item in an application's menu bar: first where it is expected (a top-level
// menu, some menu levels down, trying the index it was last found at before its siblings), then,
// when that fails, anywhere in the menu bar to a limited depth. Searches for several processes
// may run at once: the validation block must be safe to call from several threads.
class VXMenuItemFinder {
public:
    using Validator = std::function<bool(const VXUIElement::Ptr& element)>;

    // A search looks at no more elements than this (both searches together), so that a huge or
    // endless menu tree ends the search instead of its caller's patience.
    static constexpr uint64_t kMaxElementsVisited = 5000;

    // Menu levels count a menu and its items as two levels of the interface; 0 expected levels
    // switches the expected search off, 0 general levels the general search.
    VXMenuItemFinder(uint64_t expectedMenu, uint64_t expectedMenuLevels, uint64_t generalSearchMenuLevels,
                     Validator block);
    virtual ~VXMenuItemFinder() = default;

    bool validate(const VXUIElement::Ptr& element) const;
    // Never null: a location that was not found when nothing matched within the elements
    // allowed.
    VXMenuItemLocation findItemInMenuBar(const VXUIElement::Ptr& menuBar);

    uint64_t lastIndex() const { return lastIndex_.load(); }
    uint64_t expectedMenu() const { return expectedMenu_; }
    uint64_t expectedDepth() const { return expectedDepth_; }
    uint64_t generalSearchDepth() const { return generalSearchDepth_; }
    std::string identifier() const;
    void setIdentifier(std::string identifier);

private:
    std::optional<VXMenuItemLocation> expectedSearch(const VXUIElement::Ptr& menuBar, uint64_t& visited);
    std::optional<VXMenuItemLocation> generalSearch(const VXUIElement::Ptr& menuBar, uint64_t& visited) const;
    // Counts one more element; false once the search has seen as many as it may.
    bool count(uint64_t& visited) const;

    // Only a first guess, shared by concurrent searches.
    std::atomic<uint64_t> lastIndex_{0};
    const uint64_t expectedMenu_;
    const uint64_t expectedDepth_;
    const uint64_t generalSearchDepth_;
    const Validator block_;
    mutable std::mutex identifierMutex_;
    std::string identifier_;
};
