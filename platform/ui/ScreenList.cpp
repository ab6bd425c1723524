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

ScreenList* ScreenList::sharedIfAny() { return installedScreenList.load(); }

void ScreenList::setShared(ScreenList* list) { installedScreenList.store(list); }

}  // namespace platform
