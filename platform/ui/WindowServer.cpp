#include "platform/ui/WindowServer.h"

namespace platform {

namespace {
ServiceSlot<WindowServer> installedServer{"the window server"};
}

WindowServer* WindowServer::sharedIfAny() { return installedServer.get(); }

ServiceSlot<WindowServer>& WindowServer::slot() { return installedServer; }

}  // namespace platform
