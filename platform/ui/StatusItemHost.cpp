#include "platform/ui/StatusItemHost.h"

namespace platform {

namespace {
ServiceSlot<StatusItemHost> installedHost{"the status item host"};
}

StatusItemHost* StatusItemHost::sharedIfAny() { return installedHost.get(); }

ServiceSlot<StatusItemHost>& StatusItemHost::slot() { return installedHost; }

}  // namespace platform
