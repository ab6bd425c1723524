#include "platform/ui/WindowServer.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<WindowServer*> installedServer{nullptr};
}

WindowServer* WindowServer::sharedIfAny() { return installedServer.load(); }

void WindowServer::setShared(WindowServer* server) { installedServer.store(server); }

}  // namespace platform
