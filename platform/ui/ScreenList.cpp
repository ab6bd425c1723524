#include "platform/ui/ScreenList.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<ScreenList*> installedScreenList{nullptr};
}

std::vector<Screen> ScreenList::current() {
    ScreenList* list = installedScreenList.load();
    return list ? list->screens() : std::vector<Screen>{};
}

Rect ScreenList::primaryFrame() {
    const std::vector<Screen> screens = current();
    return screens.empty() ? Rect(0, 0, 1440, 900) : screens.front().frame;
}

Point ScreenList::screenPointOfFlipped(Point flipped) {
    return Point{flipped.x, primaryFrame().height() - flipped.y};
}

ScreenList* ScreenList::sharedIfAny() { return installedScreenList.load(); }

void ScreenList::setShared(ScreenList* list) { installedScreenList.store(list); }

}  // namespace platform
