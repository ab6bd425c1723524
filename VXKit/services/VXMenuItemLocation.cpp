#include "VXKit/services/VXMenuItemLocation.h"

#include <algorithm>

VXMenuItemLocation::VXMenuItemLocation(const std::vector<size_t>& path, size_t count) : start_(1) {
    depth_ = std::min({count, path.size(), kMaxWalkedIndices});
    std::copy_n(path.begin(), depth_, path_.begin() + 1);
}

VXMenuItemLocation::VXMenuItemLocation(const std::vector<size_t>& path, size_t count, uint64_t menuIndex)
    : VXMenuItemLocation(path, count) {
    start_ = 0;
    path_[0] = menuIndex;
    ++depth_;
}

VXMenuItemLocation::VXMenuItemLocation(const std::vector<size_t>& path, size_t count, uint64_t menuIndex,
                                       uint64_t childIndex)
    : VXMenuItemLocation(path, count, menuIndex) {
    // Entry 0 and at most ten copied ones are used, so the last entry is always free here.
    path_[*start_ + depth_] = childIndex;
    ++depth_;
}

std::vector<uint64_t> VXMenuItemLocation::entries() const {
    if (!start_) return {};
    auto first = path_.begin() + static_cast<std::ptrdiff_t>(*start_);
    return std::vector<uint64_t>(first, first + static_cast<std::ptrdiff_t>(depth_));
}

VXUIElement::Ptr VXMenuItemLocation::resolveWithMenuBar(const VXUIElement::Ptr& menuBar) const {
    if (!start_) return nullptr;
    VXUIElement::Ptr element = menuBar;
    for (uint64_t index : entries()) {
        if (!element) return nullptr;
        element = element->childAtIndex(index);
    }
    return element;
}

std::string VXMenuItemLocation::description() const {
    if (!start_) return "NOTFOUND";
    std::string text = "path";
    for (uint64_t index : entries()) text += "-" + std::to_string(index);
    return text;
}
