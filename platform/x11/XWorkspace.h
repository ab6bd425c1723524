#pragma once

#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/Workspace.h"
#include "platform/x11/DesktopEntries.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindowOwners.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>

union _XEvent;

namespace platform::x11 {

// The desktop's applications on an X display: the processes that have top-level windows there
// (their _NET_WM_PID), and this program itself; each named by its desktop file when one runs its
// program (identifier and name), else by its process name. The program's own copies are known by
// their executable, and carry its bundle identifier. The frontmost application owns the active
// window (_NET_ACTIVE_WINDOW) or, without a window manager, the input focus; X has no menu bar, so
// it also owns that. Activation asks the window manager (or, without one, raises and focuses a
// window); addresses open with xdg-open, or with an application's desktop-file command, each
// address one word of a command run without a shell. Launches and terminations are posted on the
// main thread when the server tells that windows came or went. Thread-safe.
class XWorkspace final : public Workspace {
public:
    XWorkspace(XConnection& connection, ProcessID ownPid, std::string ownBundleIdentifier, std::string ownName);

    // Windows came or went (the event thread): the running list is read again on the main thread.
    bool handle(_XEvent& event);
    // Reads the running list and posts what changed. Main thread.
    void refresh();

    std::vector<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> runningApplication(ProcessID pid) const override;
    ProcessID frontmostApplicationPid() const override;
    ProcessID menuBarOwningApplicationPid() const override { return frontmostApplicationPid(); }
    std::optional<std::string> pathForApplication(std::string_view bundleIdentifier) const override;
    std::optional<std::string> bundleIdentifierOfApplicationAtPath(std::string_view path) const override;
    std::string displayNameAtPath(std::string_view path) const override;
    bool terminateApplication(ProcessID pid) override;
    void activateApplication(ProcessID pid) override;
    bool openURL(const std::string& url) override;
    bool openURL(const std::string& url, std::string_view bundleIdentifier) override;
    std::optional<std::string> defaultApplicationForURL(const std::string& url) const override;

private:
    std::set<ProcessID> windowPids() const;
    std::optional<RunningApplication> describe(ProcessID pid) const;
    std::vector<unsigned long> topLevelWindows() const;

    XConnection& connection_;
    const ProcessID ownPid_;
    const std::string ownBundleIdentifier_;
    const std::string ownName_;
    const std::filesystem::path ownExecutable_;
    mutable XWindowOwners owners_;
    const DesktopEntries& entries_;

    std::mutex mutex_;
    std::set<ProcessID> announced_;
    std::atomic<bool> refreshPending_{false};
    // The event thread's blocks reach the workspace through it on the main thread.
    WeakSelf<XWorkspace> self_{this};
};

}  // namespace platform::x11
