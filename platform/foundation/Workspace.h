#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/ServiceSlot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The desktop's view of its applications: which run, which is frontmost, which owns the menu
// bar. The session behind the platform implements it.
//
// Changes of the running list are posted on the workspace's own centre, with the workspace as
// sender and the application's pid under kApplicationPidKey, on the thread that made the change
// (the session changes its applications on the main thread).
class Workspace {
public:
    // An application joined the running list (it may still be launching).
    static constexpr const char* kDidLaunchApplicationNotification = "WorkspaceDidLaunchApplicationNotification";
    // A running application that was launching has finished.
    static constexpr const char* kDidFinishLaunchingApplicationNotification =
        "WorkspaceDidFinishLaunchingApplicationNotification";
    // An application left the running list.
    static constexpr const char* kDidTerminateApplicationNotification = "WorkspaceDidTerminateApplicationNotification";
    static constexpr const char* kApplicationPidKey = "pid";

    virtual ~Workspace() = default;

    NotificationCenter& notificationCenter() { return notificationCenter_; }

    virtual std::vector<RunningApplication> runningApplications() const = 0;
    virtual std::optional<RunningApplication> runningApplication(ProcessID pid) const = 0;
    // 0 when there is none.
    virtual ProcessID frontmostApplicationPid() const = 0;
    virtual ProcessID menuBarOwningApplicationPid() const = 0;
    // Where the application with that bundle identifier is installed, if it is.
    virtual std::optional<std::string> pathForApplication(std::string_view bundleIdentifier) const = 0;
    // The bundle identifier of the application bundle at a path; nothing when no bundle is there
    // or the bundle has none.
    virtual std::optional<std::string> bundleIdentifierOfApplicationAtPath(std::string_view /*path*/) const {
        return std::nullopt;
    }
    // The name the file manager shows for the item at a path: by default its file name without
    // the extension ("/Applications/Editor.app" shows as "Editor").
    virtual std::string displayNameAtPath(std::string_view path) const;

    // Asks a running application to quit. True when the request was accepted: the application
    // may still take a while to go (poll runningApplication until it is gone). False when it
    // refused or is not running.
    virtual bool terminateApplication(ProcessID pid) = 0;
    // Makes the application frontmost and the owner of the menu bar.
    virtual void activateApplication(ProcessID pid) = 0;

    // Opens an address (a web page, a "mailto:" message, a file) with the application the user
    // chose for its kind, or with the application of that bundle identifier. False when the
    // address is not absolute or nothing can open it.
    virtual bool openURL(const std::string& url) = 0;
    virtual bool openURL(const std::string& url, std::string_view bundleIdentifier) = 0;
    // The bundle identifier of the application that openURL(url) would open the address with
    // (the user's choice for its scheme), if there is one.
    virtual std::optional<std::string> defaultApplicationForURL(const std::string& url) const = 0;

    // The workspace of the session in force; throws std::logic_error when there is none.
    static Workspace& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<Workspace>& slot();

private:
    NotificationCenter notificationCenter_;
};

}  // namespace platform
