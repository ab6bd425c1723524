#include "platform/ui/WindowList.h"

namespace platform {

namespace {
ServiceSlot<WindowList> installedWindowList{"the window list"};
}

std::vector<OnScreenWindow> WindowList::current() {
    WindowList* list = installedWindowList.get();
    return list ? list->onScreenWindows() : std::vector<OnScreenWindow>{};
}

ProcessID WindowList::ownerOfWindowAt(Point flippedLocation) {
    for (const OnScreenWindow& window : current())
        if (window.bounds.contains(flippedLocation)) return window.ownerPid;
    return 0;
}

ServiceSlot<WindowList>& WindowList::slot() { return installedWindowList; }

}  // namespace platform
