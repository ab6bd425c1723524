// The installed implementations of the foundation's session-backed services.
#include "platform/foundation/InstalledService.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/Workspace.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<Workspace*> installedWorkspace{nullptr};
std::atomic<ProcessInfo*> installedProcessInfo{nullptr};
std::atomic<ServiceManagement*> installedServiceManagement{nullptr};
std::atomic<ScriptRunner*> installedScriptRunner{nullptr};

}  // namespace

std::string Workspace::displayNameAtPath(std::string_view path) const {
    std::string name(path);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

Workspace& Workspace::shared() {
    return requireInstalled(installedWorkspace, "the workspace");
}
void Workspace::setShared(Workspace* workspace) { installedWorkspace.store(workspace); }

ProcessInfo& ProcessInfo::shared() {
    return requireInstalled(installedProcessInfo, "process information");
}
void ProcessInfo::setShared(ProcessInfo* info) { installedProcessInfo.store(info); }

ServiceManagement& ServiceManagement::shared() {
    return requireInstalled(installedServiceManagement, "service management");
}
void ServiceManagement::setShared(ServiceManagement* service) {
    installedServiceManagement.store(service);
}

ScriptRunner& ScriptRunner::shared() {
    return requireInstalled(installedScriptRunner, "the script runner");
}
ScriptRunner* ScriptRunner::sharedIfAny() { return installedScriptRunner.load(); }
void ScriptRunner::setShared(ScriptRunner* runner) { installedScriptRunner.store(runner); }

}  // namespace platform
