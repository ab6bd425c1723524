#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/Clock.h"
#include "platform/sim/Application.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>

namespace platform::sim {

// The session's applications and which of them is frontmost and owns the menu bar.
class SimWorkspace final : public Workspace {
public:
    // How an application answers a request to quit: it refuses, or it accepts and goes after a
    // while on the clock (kDistantFuture: it accepts and then never goes, stuck in a dialog).
    struct QuitBehaviour {
        bool accepts = true;
        TimeInterval delay = 0;
    };

    // Adds a running application, finished launching, with the next free pid (or the given
    // one), and announces it.
    Application& launch(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid = 0);
    // The same, for an application that is still launching until finishLaunching().
    Application& beginLaunch(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid = 0);
    void finishLaunching(ProcessID pid);
    // Marks an application terminated and announces it; it stays known but is no longer running.
    void terminate(ProcessID pid);
    Application* application(ProcessID pid) const;

    void setFrontmost(ProcessID pid);
    void setMenuBarOwner(ProcessID pid);
    // Makes an application frontmost and the owner of the menu bar, as activating it does.
    void activate(ProcessID pid);
    void install(std::string bundleIdentifier, std::string path);
    // An application bundle at a path, with its identifier (none: a bundle without one) and the
    // name the file manager shows for it (empty: the file name without its extension).
    void installBundle(std::string path, std::optional<std::string> bundleIdentifier, std::string name = {});
    void setQuitBehaviour(ProcessID pid, QuitBehaviour behaviour);
    void setBundlePath(ProcessID pid, std::string path);
    // The newest kKept quit requests the applications received, in order.
    static constexpr size_t kKept = 256;
    std::vector<ProcessID> quitRequests() const;
    // The addresses opened, in order, each with the bundle identifier asked for ("" for the
    // user's choice): the newest kKept, and how many in all.
    struct OpenedURL {
        std::string url;
        std::string bundleIdentifier;
        bool operator==(const OpenedURL&) const = default;
    };
    BoundedHistory<OpenedURL> openedURLs() const;
    // The user's choice of application for the addresses of a scheme ("http"), by bundle
    // identifier; it counts only while that application is installed.
    void setDefaultApplication(std::string scheme, std::string bundleIdentifier);

    std::vector<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> runningApplication(ProcessID pid) const override;
    ProcessID frontmostApplicationPid() const override;
    ProcessID menuBarOwningApplicationPid() const override;
    std::optional<std::string> pathForApplication(std::string_view bundleIdentifier) const override;
    std::optional<std::string> bundleIdentifierOfApplicationAtPath(std::string_view path) const override;
    std::string displayNameAtPath(std::string_view path) const override;
    bool terminateApplication(ProcessID pid) override;
    void activateApplication(ProcessID pid) override { activate(pid); }
    bool openURL(const std::string& url) override { return openURL(url, ""); }
    bool openURL(const std::string& url, std::string_view bundleIdentifier) override;
    std::optional<std::string> defaultApplicationForURL(const std::string& url) const override;

private:
    Application& add(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid,
                     bool finishedLaunching);
    // Ends the applications whose accepted quit is due; under the lock.
    void reapLocked() const REQUIRES(mutex_);
    void endLocked(ProcessID pid) const REQUIRES(mutex_);
    // Posts the terminations not yet told; without the lock, since observers ask the workspace.
    void announceEnded();
    void post(const char* name, ProcessID pid);
    RunningApplication describeLocked(const Application& app) const REQUIRES(mutex_);
    bool isRunning(ProcessID pid) const REQUIRES(mutex_);

    mutable Mutex mutex_;
    std::map<ProcessID, std::unique_ptr<Application>> applications_ GUARDED_BY(mutex_);
    std::map<std::string, std::string, std::less<>> installed_ GUARDED_BY(mutex_);
    struct InstalledBundle {
        std::optional<std::string> bundleIdentifier;
        std::string name;
    };
    std::map<std::string, InstalledBundle, std::less<>> bundles_ GUARDED_BY(mutex_);
    std::map<ProcessID, QuitBehaviour> quitBehaviours_ GUARDED_BY(mutex_);
    std::map<ProcessID, std::string> bundlePaths_ GUARDED_BY(mutex_);
    std::map<std::string, std::string, std::less<>> defaultApplications_ GUARDED_BY(mutex_);  // scheme, lower case
    mutable std::map<ProcessID, TimePoint> leaving_ GUARDED_BY(mutex_);  // accepted quits, due at the time
    mutable std::vector<ProcessID> endedUntold_ GUARDED_BY(mutex_);
    BoundedHistory<ProcessID> quitRequests_ GUARDED_BY(mutex_){kKept};
    BoundedHistory<OpenedURL> openedURLs_ GUARDED_BY(mutex_){kKept};
    ProcessID nextPid_ GUARDED_BY(mutex_) = 200;
    mutable ProcessID frontmost_ GUARDED_BY(mutex_) = 0;
    // Read without the lock: the mouse tap asks for it on every re-centring of the dwell circle.
    mutable std::atomic<ProcessID> menuBarOwner_{0};
    // Blocks queued for later hold it weakly, so that a workspace that went is not called.
    WeakSelf<SimWorkspace> self_{this};
};

}  // namespace platform::sim
