#include "platform/ui/ScreenList.h"

namespace platform {

namespace {
ServiceSlot<ScreenList> installedScreenList{"the screen list"};
}

std::vector<Screen> ScreenList::current() {
    ScreenList* list = installedScreenList.get();
    return list ? list->screens() : std::vector<Screen>{};
}

Rect ScreenList::primaryFrame() {
    const std::vector<Screen> screens = current();
    return screens.empty() ? Rect(0, 0, 1440, 900) : screens.front().frame;
}

Point ScreenList::screenPointOfFlipped(Point flipped) { return Point{flipped.x, primaryFrame().height() - flipped.y}; }

ScreenList* ScreenList::sharedIfAny() { return installedScreenList.get(); }

ServiceSlot<ScreenList>& ScreenList::slot() { return installedScreenList; }

}  // namespace platform
