#pragma once

#include "VXKit/foundation/VXUIElement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where an element sits below a menu bar, as child indices taken one after the other: the
// top-level menu's index (when the location names one), up to ten indices of a walk, and a last
// child index. Or "not found". A plain value.
class VXMenuItemLocation {
public:
    static constexpr size_t kMaxWalkedIndices = 10;
    static constexpr size_t kCapacity = kMaxWalkedIndices + 2;

    static VXMenuItemLocation notFound() { return VXMenuItemLocation(); }
    // The first min(count, 10) indices of the walk.
    VXMenuItemLocation(const std::vector<size_t>& path, size_t count);
    // The top-level menu's index in front of them.
    VXMenuItemLocation(const std::vector<size_t>& path, size_t count, uint64_t menuIndex);
    // And a child index after them.
    VXMenuItemLocation(const std::vector<size_t>& path, size_t count, uint64_t menuIndex, uint64_t childIndex);

    bool isNotFound() const { return !start_; }
    bool isValid() const { return start_.has_value(); }
    uint64_t depth() const { return depth_; }
    // The used entries, in order; empty for a location not found.
    std::vector<uint64_t> entries() const;

    // The element reached from the menu bar: the bar itself for no entries, null when not found
    // or when a step finds no child.
    VXUIElement::Ptr resolveWithMenuBar(const VXUIElement::Ptr& menuBar) const;
    // "NOTFOUND", or "path" and "-i" for each entry ("path-3-1-4").
    std::string description() const;

private:
    VXMenuItemLocation() = default;

    std::array<uint64_t, kCapacity> path_{};
    std::optional<size_t> start_;
    uint64_t depth_ = 0;
};
