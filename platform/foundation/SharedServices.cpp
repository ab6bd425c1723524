// The installed implementations of the foundation's session-backed services.
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/Workspace.h"

namespace platform {

namespace {

ServiceSlot<Workspace> installedWorkspace{"the workspace"};
ServiceSlot<ProcessInfo> installedProcessInfo{"process information"};
ServiceSlot<ServiceManagement> installedServiceManagement{"service management"};
ServiceSlot<ScriptRunner> installedScriptRunner{"the script runner"};

}  // namespace

std::string Workspace::displayNameAtPath(std::string_view path) const {
    std::string name(path);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

Workspace& Workspace::shared() { return installedWorkspace.require(); }
ServiceSlot<Workspace>& Workspace::slot() { return installedWorkspace; }

ProcessInfo& ProcessInfo::shared() { return installedProcessInfo.require(); }
ServiceSlot<ProcessInfo>& ProcessInfo::slot() { return installedProcessInfo; }

ServiceManagement& ServiceManagement::shared() { return installedServiceManagement.require(); }
ServiceSlot<ServiceManagement>& ServiceManagement::slot() { return installedServiceManagement; }

ScriptRunner& ScriptRunner::shared() { return installedScriptRunner.require(); }
ScriptRunner* ScriptRunner::sharedIfAny() { return installedScriptRunner.get(); }
ServiceSlot<ScriptRunner>& ScriptRunner::slot() { return installedScriptRunner; }

}  // namespace platform
