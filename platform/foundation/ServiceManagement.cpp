#include "platform/foundation/ServiceManagement.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<ServiceManagement*> installedService{nullptr};
}

ServiceManagement& ServiceManagement::shared() {
    ServiceManagement* service = installedService.load();
    if (!service) throw std::logic_error("no session: service management is not installed");
    return *service;
}

void ServiceManagement::setShared(ServiceManagement* service) { installedService.store(service); }

bool SMLoginItemSetEnabled(std::string_view helperBundleIdentifier, bool enabled) {
    return ServiceManagement::shared().setLoginItemEnabled(std::string(helperBundleIdentifier), enabled);
}

Array SMCopyAllJobDictionaries(LaunchDomain domain) {
    return ServiceManagement::shared().jobDictionaries(domain);
}

}  // namespace platform
