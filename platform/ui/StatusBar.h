#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/StatusItem.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The system status bar: the process's status items in the menu bar of the first screen, laid
// out from the right end of the bar (less room for the clock) leftwards, the first item
// rightmost. It keeps the items it made until they are removed. The application shell hands it
// the mouse events on its items and every pointer movement (for tracking areas). Main thread
// only, except the thread-safe lookups the session's event routing uses.
class StatusBar {
public:
    static constexpr double kThickness = 22;
    // Room left at the right end of the bar.
    static constexpr double kRightMargin = 80;

    static StatusBar& system();

    // Whether status items have buttons of their own on the system the program runs on.
    static bool itemsHaveButtons();

    std::shared_ptr<StatusItem> statusItemWithLength(double length);
    // Safe at any time, also from the item's own action or tracking callback: the item stays
    // alive until the event that is being handled on it is done.
    void removeStatusItem(StatusItem& item);
    // Removes every item (between sessions).
    void removeAllItems();

    std::vector<std::shared_ptr<StatusItem>> items() const;
    double thickness() const { return kThickness; }

    // Thread-safe: the item's frame in screen coordinates (empty when not in the bar), and the
    // item under a point in global display coordinates (y down from the top left).
    Rect frameOfItem(const StatusItem& item) const;
    std::shared_ptr<StatusItem> itemAt(Point flipped) const;
    // The menu bar of the first screen, screen coordinates.
    static Rect menuBarFrame();

    // The application shell's own: a mouse event this application received, and the pointer's
    // new place after any mouse event of the session.
    bool handleMouseEvent(const EventRef& event);
    void trackPointer(Point flipped);
    // Puts every item's window where the item now lies (after an item came, went or changed
    // its length).
    void layoutItems();

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<StatusItem>> items_;
    std::weak_ptr<StatusItem> pressedItem_;  // main thread
};

}  // namespace platform
