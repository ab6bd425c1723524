// The installed implementations of the platform's session-backed services.
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/Workspace.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {

std::atomic<Workspace*> installedWorkspace{nullptr};
std::atomic<ProcessInfo*> installedProcessInfo{nullptr};
std::atomic<ServiceManagement*> installedServiceManagement{nullptr};

template <class T>
T& require(std::atomic<T*>& slot, const char* what) {
    T* service = slot.load();
    if (!service) throw std::logic_error(std::string("no session: ") + what + " is not installed");
    return *service;
}

}  // namespace

Workspace& Workspace::shared() { return require(installedWorkspace, "the workspace"); }
void Workspace::setShared(Workspace* workspace) { installedWorkspace.store(workspace); }

ProcessInfo& ProcessInfo::shared() { return require(installedProcessInfo, "process information"); }
void ProcessInfo::setShared(ProcessInfo* info) { installedProcessInfo.store(info); }

ServiceManagement& ServiceManagement::shared() {
    return require(installedServiceManagement, "service management");
}
void ServiceManagement::setShared(ServiceManagement* service) {
    installedServiceManagement.store(service);
}

}  // namespace platform
