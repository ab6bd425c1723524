// The installed implementations of the platform's session-backed services.
#include "platform/events/KeyboardLayouts.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/ServiceManagement.h"
#include "platform/foundation/Workspace.h"
#include "platform/ui/Pasteboard.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {

std::atomic<Workspace*> installedWorkspace{nullptr};
std::atomic<ProcessInfo*> installedProcessInfo{nullptr};
std::atomic<ServiceManagement*> installedServiceManagement{nullptr};
std::atomic<KeyboardLayouts*> installedKeyboardLayouts{nullptr};
std::atomic<Pasteboard*> installedPasteboard{nullptr};
std::atomic<ScriptRunner*> installedScriptRunner{nullptr};

template <class T>
T& require(std::atomic<T*>& slot, const char* what) {
    T* service = slot.load();
    if (!service) throw std::logic_error(std::string("no session: ") + what + " is not installed");
    return *service;
}

}  // namespace

std::string Workspace::displayNameAtPath(std::string_view path) const {
    std::string name(path);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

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

KeyboardLayouts& KeyboardLayouts::shared() { return require(installedKeyboardLayouts, "the keyboard layouts"); }
void KeyboardLayouts::setShared(KeyboardLayouts* layouts) { installedKeyboardLayouts.store(layouts); }

Pasteboard& Pasteboard::general() { return require(installedPasteboard, "the pasteboard"); }
void Pasteboard::setGeneral(Pasteboard* pasteboard) { installedPasteboard.store(pasteboard); }

ScriptRunner& ScriptRunner::shared() { return require(installedScriptRunner, "the script runner"); }
ScriptRunner* ScriptRunner::sharedIfAny() { return installedScriptRunner.load(); }
void ScriptRunner::setShared(ScriptRunner* runner) { installedScriptRunner.store(runner); }

}  // namespace platform
