#include "VXKit/services/VXMenuItemFinder.h"

#include "VXKit/foundation/VXLog.h"

#include <limits>

namespace {

int walkDepth(uint64_t levels) { return static_cast<int>(std::min<uint64_t>(levels, std::numeric_limits<int>::max())); }

}  // namespace

VXMenuItemFinder::VXMenuItemFinder(uint64_t expectedMenu, uint64_t expectedMenuLevels, uint64_t generalSearchMenuLevels,
                                   Validator block)
    : expectedMenu_(expectedMenu),
      expectedDepth_(2 * expectedMenuLevels),
      generalSearchDepth_(generalSearchMenuLevels == 0 ? 0 : 2 * generalSearchMenuLevels + 2),
      block_(std::move(block)) {}

bool VXMenuItemFinder::validate(const VXUIElement::Ptr& element) const { return element && block_ && block_(element); }

std::string VXMenuItemFinder::identifier() const {
    std::lock_guard lock(identifierMutex_);
    return identifier_;
}

void VXMenuItemFinder::setIdentifier(std::string identifier) {
    std::lock_guard lock(identifierMutex_);
    identifier_ = std::move(identifier);
}

VXMenuItemLocation VXMenuItemFinder::findItemInMenuBar(const VXUIElement::Ptr& menuBar) {
    if (!menuBar) return VXMenuItemLocation::notFound();
    uint64_t visited = 0;
    if (std::optional<VXMenuItemLocation> found = expectedSearch(menuBar, visited)) return *found;
    if (std::optional<VXMenuItemLocation> found = generalSearch(menuBar, visited)) return *found;
    return VXMenuItemLocation::notFound();
}

bool VXMenuItemFinder::count(uint64_t& visited) const {
    if (visited >= kMaxElementsVisited) return false;
    if (++visited % 100 == 0)
        VXLog("INFO", 0, "VXMenuItemFinder", "(" + identifier() + ") counted " + std::to_string(visited));
    return true;
}

std::optional<VXMenuItemLocation> VXMenuItemFinder::expectedSearch(const VXUIElement::Ptr& menuBar, uint64_t& visited) {
    if (expectedDepth_ == 0) return std::nullopt;
    VXUIElement::Ptr topMenu = menuBar->childAtIndex(expectedMenu_);
    if (!topMenu) return std::nullopt;
    std::optional<VXMenuItemLocation> result;
    topMenu->enumerateDescendentsToDepth(walkDepth(expectedDepth_), [&](const VXUIElement::Ptr& element, int level,
                                                                        const std::vector<size_t>& path, bool& stop) {
        if (!count(visited)) {
            stop = true;
            return;
        }
        const auto depth = static_cast<uint64_t>(level);
        if (depth == expectedDepth_ - 1) {
            // The menu that should hold the item: its last place first.
            const uint64_t guess = lastIndex_.load();
            if (validate(element->childAtIndex(guess))) {
                result = VXMenuItemLocation(path, path.size(), expectedMenu_, guess);
                stop = true;
            }
        } else if (depth == expectedDepth_ && validate(element)) {
            lastIndex_.store(path.back());
            result = VXMenuItemLocation(path, path.size(), expectedMenu_);
            stop = true;
        }
    });
    return result;
}

std::optional<VXMenuItemLocation> VXMenuItemFinder::generalSearch(const VXUIElement::Ptr& menuBar,
                                                                  uint64_t& visited) const {
    if (generalSearchDepth_ == 0) return std::nullopt;
    std::optional<VXMenuItemLocation> result;
    menuBar->enumerateDescendentsToDepth(
        walkDepth(generalSearchDepth_),
        [&](const VXUIElement::Ptr& element, int, const std::vector<size_t>& path, bool& stop) {
            if (!count(visited)) {
                stop = true;
                return;
            }
            if (validate(element)) {
                result = VXMenuItemLocation(path, path.size());
                stop = true;
            }
        });
    return result;
}
