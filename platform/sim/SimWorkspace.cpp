#include "platform/sim/SimWorkspace.h"

#include "platform/foundation/time/Dispatch.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace platform::sim {

Application& SimWorkspace::launch(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid) {
    return add(std::move(bundleIdentifier), std::move(name), pid, true);
}

Application& SimWorkspace::beginLaunch(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid) {
    return add(std::move(bundleIdentifier), std::move(name), pid, false);
}

Application& SimWorkspace::add(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid,
                               bool finishedLaunching) {
    Application* added;
    {
        MutexLock lock(mutex_);
        if (pid <= 0) pid = nextPid_;
        if (applications_.count(pid)) throw std::invalid_argument("pid in use: " + std::to_string(pid));
        nextPid_ = std::max(nextPid_, pid + 1);
        auto& slot = applications_[pid];
        slot = std::make_unique<Application>(pid, std::move(bundleIdentifier), std::move(name));
        slot->setFinishedLaunching(finishedLaunching);
        added = slot.get();
    }
    post(kDidLaunchApplicationNotification, pid);
    return *added;
}

void SimWorkspace::finishLaunching(ProcessID pid) {
    {
        MutexLock lock(mutex_);
        if (!isRunning(pid) || applications_.at(pid)->isFinishedLaunching()) return;
        applications_.at(pid)->setFinishedLaunching(true);
    }
    post(kDidFinishLaunchingApplicationNotification, pid);
}

void SimWorkspace::terminate(ProcessID pid) {
    {
        MutexLock lock(mutex_);
        if (isRunning(pid)) endLocked(pid);
    }
    announceEnded();
}

void SimWorkspace::endLocked(ProcessID pid) const {
    auto it = applications_.find(pid);
    if (it == applications_.end()) return;
    if (!it->second->isTerminated()) endedUntold_.push_back(pid);
    it->second->setTerminated(true);
    leaving_.erase(pid);
    if (frontmost_ == pid) frontmost_ = 0;
    if (menuBarOwner_ == pid) menuBarOwner_ = 0;
}

void SimWorkspace::announceEnded() {
    std::vector<ProcessID> ended;
    {
        MutexLock lock(mutex_);
        reapLocked();
        ended.swap(endedUntold_);
    }
    for (ProcessID pid : ended) post(kDidTerminateApplicationNotification, pid);
}

void SimWorkspace::post(const char* name, ProcessID pid) {
    notificationCenter().post(name, this, Value::dictionary({{kApplicationPidKey, pid}}));
}

void SimWorkspace::reapLocked() const {
    if (leaving_.empty()) return;
    const TimePoint now = Clock::current().now();
    std::vector<ProcessID> due;
    for (const auto& [pid, when] : leaving_)
        if (when <= now) due.push_back(pid);
    for (ProcessID pid : due) endLocked(pid);
}

RunningApplication SimWorkspace::describeLocked(const Application& app) const {
    RunningApplication running = app.runningApplication();
    if (auto it = bundlePaths_.find(app.pid()); it != bundlePaths_.end()) running.bundlePath = it->second;
    return running;
}

void SimWorkspace::setQuitBehaviour(ProcessID pid, QuitBehaviour behaviour) {
    MutexLock lock(mutex_);
    quitBehaviours_[pid] = behaviour;
}

void SimWorkspace::setBundlePath(ProcessID pid, std::string path) {
    MutexLock lock(mutex_);
    bundlePaths_[pid] = std::move(path);
}

BoundedHistory<SimWorkspace::OpenedURL> SimWorkspace::openedURLs() const {
    MutexLock lock(mutex_);
    return openedURLs_;
}

namespace {

std::string lowerCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The scheme of an absolute address, lower-cased: a letter, then letters, digits, "+", "-" or
// ".", then ":". Null for an address that is not absolute.
std::optional<std::string> schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    const bool absolute = colon != std::string::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(url[0])) &&
                          std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                          });
    if (!absolute) return std::nullopt;
    return lowerCased(url.substr(0, colon));
}

}  // namespace

void SimWorkspace::setDefaultApplication(std::string scheme, std::string bundleIdentifier) {
    MutexLock lock(mutex_);
    defaultApplications_[lowerCased(std::move(scheme))] = std::move(bundleIdentifier);
}

std::optional<std::string> SimWorkspace::defaultApplicationForURL(const std::string& url) const {
    const std::optional<std::string> scheme = schemeOf(url);
    if (!scheme) return std::nullopt;
    MutexLock lock(mutex_);
    const auto it = defaultApplications_.find(*scheme);
    if (it == defaultApplications_.end() || !installed_.contains(it->second)) return std::nullopt;
    return it->second;
}

bool SimWorkspace::openURL(const std::string& url, std::string_view bundleIdentifier) {
    if (!schemeOf(url)) return false;
    MutexLock lock(mutex_);
    if (!bundleIdentifier.empty() && !installed_.contains(bundleIdentifier)) return false;
    openedURLs_.add({url, std::string(bundleIdentifier)});
    return true;
}

std::vector<ProcessID> SimWorkspace::quitRequests() const {
    MutexLock lock(mutex_);
    return quitRequests_.records();
}

bool SimWorkspace::terminateApplication(ProcessID pid) {
    MutexLock lock(mutex_);
    reapLocked();
    quitRequests_.add(pid);
    if (!isRunning(pid)) return false;  // gone already: there is nobody to accept
    const auto it = quitBehaviours_.find(pid);
    const QuitBehaviour behaviour = it == quitBehaviours_.end() ? QuitBehaviour{} : it->second;
    if (!behaviour.accepts) return false;
    if (behaviour.delay <= 0) {
        endLocked(pid);
        lock.unlock();
        announceEnded();
    } else if (!leaving_.count(pid)) {
        leaving_[pid] = Clock::current().now() + behaviour.delay;
        lock.unlock();
        // The quit is told when it is due; one that never comes is never told.
        if (behaviour.delay < dispatch::kMaxDelay)
            dispatch::afterMain(behaviour.delay, [self = self_.weak()] {
                if (SimWorkspace* workspace = self.get()) workspace->announceEnded();
            });
    }
    return true;
}

Application* SimWorkspace::application(ProcessID pid) const {
    MutexLock lock(mutex_);
    auto it = applications_.find(pid);
    return it == applications_.end() ? nullptr : it->second.get();
}

bool SimWorkspace::isRunning(ProcessID pid) const {
    reapLocked();
    auto it = applications_.find(pid);
    return it != applications_.end() && !it->second->isTerminated();
}

void SimWorkspace::setFrontmost(ProcessID pid) {
    MutexLock lock(mutex_);
    frontmost_ = isRunning(pid) ? pid : 0;
}

void SimWorkspace::setMenuBarOwner(ProcessID pid) {
    MutexLock lock(mutex_);
    menuBarOwner_ = isRunning(pid) ? pid : 0;
}

void SimWorkspace::activate(ProcessID pid) {
    setFrontmost(pid);
    setMenuBarOwner(pid);
}

void SimWorkspace::install(std::string bundleIdentifier, std::string path) {
    MutexLock lock(mutex_);
    installed_[std::move(bundleIdentifier)] = std::move(path);
}

void SimWorkspace::installBundle(std::string path, std::optional<std::string> bundleIdentifier, std::string name) {
    MutexLock lock(mutex_);
    if (bundleIdentifier) installed_[*bundleIdentifier] = path;
    bundles_[std::move(path)] = InstalledBundle{std::move(bundleIdentifier), std::move(name)};
}

std::optional<std::string> SimWorkspace::bundleIdentifierOfApplicationAtPath(std::string_view path) const {
    MutexLock lock(mutex_);
    if (auto it = bundles_.find(path); it != bundles_.end()) return it->second.bundleIdentifier;
    for (const auto& [identifier, installedPath] : installed_)
        if (installedPath == path) return identifier;
    return std::nullopt;
}

std::string SimWorkspace::displayNameAtPath(std::string_view path) const {
    {
        MutexLock lock(mutex_);
        if (auto it = bundles_.find(path); it != bundles_.end() && !it->second.name.empty()) return it->second.name;
    }
    return Workspace::displayNameAtPath(path);
}

std::vector<RunningApplication> SimWorkspace::runningApplications() const {
    MutexLock lock(mutex_);
    std::vector<RunningApplication> running;
    for (const auto& [pid, app] : applications_)
        if (isRunning(pid)) running.push_back(describeLocked(*app));
    return running;
}

std::optional<RunningApplication> SimWorkspace::runningApplication(ProcessID pid) const {
    MutexLock lock(mutex_);
    if (!isRunning(pid)) return std::nullopt;
    return describeLocked(*applications_.at(pid));
}

ProcessID SimWorkspace::frontmostApplicationPid() const {
    MutexLock lock(mutex_);
    reapLocked();
    return frontmost_;
}

ProcessID SimWorkspace::menuBarOwningApplicationPid() const { return menuBarOwner_.load(); }

std::optional<std::string> SimWorkspace::pathForApplication(std::string_view bundleIdentifier) const {
    MutexLock lock(mutex_);
    auto it = installed_.find(bundleIdentifier);
    if (it == installed_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform::sim
