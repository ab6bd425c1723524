#include "platform/ui/ScreenReadback.h"

namespace platform {

namespace {
ServiceSlot<ScreenReadback> installedReadback{"the screen read-back"};
}

ScreenReadback* ScreenReadback::sharedIfAny() { return installedReadback.get(); }

ServiceSlot<ScreenReadback>& ScreenReadback::slot() { return installedReadback; }

}  // namespace platform
