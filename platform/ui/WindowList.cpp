#include "platform/ui/WindowList.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<WindowList*> installedWindowList{nullptr};
}

std::vector<OnScreenWindow> WindowList::current() {
    WindowList* list = installedWindowList.load();
    return list ? list->onScreenWindows() : std::vector<OnScreenWindow>{};
}

ProcessID WindowList::ownerOfWindowAt(Point flippedLocation) {
    for (const OnScreenWindow& window : current())
        if (window.bounds.contains(flippedLocation)) return window.ownerPid;
    return 0;
}

void WindowList::setShared(WindowList* list) { installedWindowList.store(list); }

}  // namespace platform
