#include "platform/ui/StatusBar.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SessionState.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusItemHost.h"

#include <algorithm>

namespace platform {

namespace {

// The first status-item system with buttons of their own (10.10).
constexpr double kFirstVersionWithButtons = 1343;

// A session's status items go with it.
const SessionState::Registration endsWithTheSession{SessionStage::platform,
                                                    [] { StatusBar::system().removeAllItems(); }};

}  // namespace

StatusBar& StatusBar::system() {
    static StatusBar bar;
    return bar;
}

bool StatusBar::itemsHaveButtons() {
    // The desktop answers for the system the program believes it runs on.
    try {
        return ProcessInfo::shared().appKitVersionNumber() >= kFirstVersionWithButtons;
    } catch (const std::logic_error&) {
        return true;
    }
}

std::shared_ptr<StatusItem> StatusBar::statusItemWithLength(double length) {
    auto item = std::make_shared<StatusItem>(*this, length, itemsHaveButtons());
    {
        std::lock_guard lock(mutex_);
        items_.push_back(item);
    }
    layoutItems();
    return item;
}

void StatusBar::removeStatusItem(StatusItem& item) {
    std::shared_ptr<StatusItem> removed;  // released after the lock
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.get() == &item; });
        if (it == items_.end()) return;
        removed = std::move(*it);
        items_.erase(it);
    }
    removed->leaveBar();
    layoutItems();
}

void StatusBar::removeAllItems() {
    std::vector<std::shared_ptr<StatusItem>> removed;
    {
        std::lock_guard lock(mutex_);
        removed.swap(items_);
    }
    for (auto& item : removed) item->leaveBar();
}

std::vector<std::shared_ptr<StatusItem>> StatusBar::items() const {
    std::lock_guard lock(mutex_);
    return items_;
}

Rect StatusBar::menuBarFrame() {
    const Rect screen = ScreenList::primaryFrame();
    return Rect(screen.minX(), screen.maxY() - kThickness, screen.width(), kThickness);
}

Rect StatusBar::frameOfItem(const StatusItem& item) const {
    const Rect bar = menuBarFrame();
    std::lock_guard lock(mutex_);
    double right = bar.maxX() - kRightMargin;
    for (const auto& each : items_) {
        const double length = each->effectiveLength();
        if (each.get() == &item) return Rect(right - length, bar.minY(), length, kThickness);
        right -= length;
    }
    return {};
}

std::shared_ptr<StatusItem> StatusBar::itemAt(Point flipped) const {
    const Point p = ScreenList::screenPointOfFlipped(flipped);
    for (const auto& item : items())
        if (frameOfItem(*item).contains(p)) return item;
    return nullptr;
}

void StatusBar::layoutItems() {
    // Without the lock: moving a window tells its observers, who may ask the bar.
    for (const auto& item : items()) item->updateWindowFrame();
}

bool StatusBar::handleMouseEvent(const EventRef& event) {
    const EventType type = event->type();
    const bool down = type == kEventLeftMouseDown || type == kEventRightMouseDown || type == kEventOtherMouseDown;
    const bool up = type == kEventLeftMouseUp || type == kEventRightMouseUp || type == kEventOtherMouseUp;
    if (!down && !up) return false;
    std::shared_ptr<StatusItem> item;
    if (up) {
        // The release goes to the item that took the press, wherever the pointer is now.
        item = pressedItem_.lock();
        pressedItem_.reset();
    } else {
        item = itemAt(event->location());
        pressedItem_ = item;
    }
    if (!item) return false;
    // `item` keeps it alive while its action runs, even when the action removes it.
    item->handleMouseEvent(event);
    return true;
}

void StatusBar::trackPointer(Point flipped) {
    if (const StatusItemHost* host = StatusItemHost::sharedIfAny(); host && host->tracksPointer()) return;
    const Point p = ScreenList::screenPointOfFlipped(flipped);
    for (const auto& item : items()) {
        if (!item->isInStatusBar()) continue;  // removed by an earlier item's callback
        const Rect frame = frameOfItem(*item);
        item->trackPointer(Point{p.x - frame.minX(), p.y - frame.minY()});
    }
}

}  // namespace platform
