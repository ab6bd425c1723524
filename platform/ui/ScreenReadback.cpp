#include "platform/ui/ScreenReadback.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<ScreenReadback*> installedReadback{nullptr};
}

ScreenReadback* ScreenReadback::sharedIfAny() { return installedReadback.load(); }

void ScreenReadback::setShared(ScreenReadback* readback) { installedReadback.store(readback); }

}  // namespace platform
