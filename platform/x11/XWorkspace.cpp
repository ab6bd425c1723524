#include "platform/x11/XWorkspace.h"

#include "platform/foundation/URL.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/x11/ChildProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace platform::x11 {

namespace {

constexpr double kAskTimeout = 2.0;

std::filesystem::path executableOf(ProcessID pid) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

std::string processName(ProcessID pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// A process that has not ended (a zombie has: it only waits for its parent to hear of it).
bool isRunning(ProcessID pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    // "pid (name) S ...": the state follows the name, which may itself hold parentheses.
    const size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' && text[close + 2] != 'X';
}

bool isOwnUsers(ProcessID pid) {
    struct stat info {};
    return stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0 && info.st_uid == getuid();
}

// A window property of 32-bit items.
std::vector<unsigned long> windowsProperty(XConnection& connection, Window window, const char* name) {
    Display* display = connection.display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, connection.atom(name), 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The scheme of an absolute address, when it is one a command may be asked about.
std::optional<std::string> schemeOf(const std::string& url) {
    const std::optional<URL> parsed = URL::make(url);
    if (!parsed) return std::nullopt;
    std::string scheme = parsed->scheme();
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    return scheme;
}

}  // namespace

XWorkspace::XWorkspace(XConnection& connection, ProcessID ownPid, std::string ownBundleIdentifier, std::string ownName)
    : connection_(connection),
      ownPid_(ownPid),
      ownBundleIdentifier_(std::move(ownBundleIdentifier)),
      ownName_(std::move(ownName)),
      ownExecutable_(executableOf(ownPid)),
      owners_(connection),
      entries_(DesktopEntries::shared()) {
    announced_ = windowPids();
    announced_.insert(ownPid_);
}

std::vector<unsigned long> XWorkspace::topLevelWindows() const {
    if (connection_.isLost()) return {};
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    // The root window's children are the applications' top-level windows (or a window manager's
    // frames around them) and their unmapped leader windows, which carry the pid too.
    std::vector<unsigned long> windows = windowsProperty(connection_, root, "_NET_CLIENT_LIST");
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children)
        windows.insert(windows.end(), children, children + count);
    if (children) XFree(children);
    return windows;
}

std::set<ProcessID> XWorkspace::windowPids() const {
    std::set<ProcessID> pids;
    for (unsigned long window : topLevelWindows())
        if (const ProcessID pid = owners_.ownerOf(window); pid > 0) pids.insert(pid);
    return pids;
}

std::optional<RunningApplication> XWorkspace::describe(ProcessID pid) const {
    if (pid <= 0 || !isRunning(pid)) return std::nullopt;
    RunningApplication app;
    app.pid = pid;
    const std::filesystem::path executable = executableOf(pid);
    if (pid == ownPid_ || (!ownExecutable_.empty() && executable == ownExecutable_)) {
        app.bundleIdentifier = ownBundleIdentifier_;
        app.localizedName = ownName_;
        app.bundlePath = ownExecutable_.string();
        return app;
    }
    if (const auto entry = entries_.forExecutable(executable)) {
        app.bundleIdentifier = entry->identifier;
        app.localizedName = entry->name;
        app.bundlePath = entry->path.string();
    } else {
        app.localizedName = processName(pid);
        if (!executable.empty()) app.bundlePath = executable.string();
    }
    return app;
}

std::vector<RunningApplication> XWorkspace::runningApplications() const {
    std::set<ProcessID> pids = windowPids();
    pids.insert(ownPid_);
    std::vector<RunningApplication> apps;
    for (ProcessID pid : pids)
        if (auto app = describe(pid)) apps.push_back(std::move(*app));
    return apps;
}

std::optional<RunningApplication> XWorkspace::runningApplication(ProcessID pid) const { return describe(pid); }

ProcessID XWorkspace::frontmostApplicationPid() const {
    if (connection_.isLost()) return 0;
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> active = windowsProperty(connection_, root, "_NET_ACTIVE_WINDOW");
    if (!active.empty() && active.front() != 0) return owners_.ownerOf(active.front());
    return owners_.ownerOfFocus();
}

std::optional<std::string> XWorkspace::pathForApplication(std::string_view bundleIdentifier) const {
    if (bundleIdentifier == ownBundleIdentifier_ && !ownExecutable_.empty()) return ownExecutable_.string();
    if (const auto entry = entries_.byIdentifier(bundleIdentifier)) return entry->path.string();
    return std::nullopt;
}

std::optional<std::string> XWorkspace::bundleIdentifierOfApplicationAtPath(std::string_view path) const {
    if (!ownExecutable_.empty() && std::filesystem::path(path) == ownExecutable_) return ownBundleIdentifier_;
    if (const auto entry = entries_.atPath(path)) return entry->identifier;
    return std::nullopt;
}

std::string XWorkspace::displayNameAtPath(std::string_view path) const {
    if (const auto entry = entries_.atPath(path); entry && !entry->name.empty()) return entry->name;
    return Workspace::displayNameAtPath(path);
}

bool XWorkspace::terminateApplication(ProcessID pid) {
    // Only applications of this desktop, and only the user's own.
    if (pid <= 0 || pid == ownPid_ || !isOwnUsers(pid)) return false;
    const std::set<ProcessID> running = windowPids();
    const bool ownCopy = !ownExecutable_.empty() && executableOf(pid) == ownExecutable_;
    if (!running.contains(pid) && !ownCopy) return false;
    return kill(pid, SIGTERM) == 0;
}

void XWorkspace::activateApplication(ProcessID pid) {
    if (connection_.isLost()) return;
    Display* display = connection_.display();
    const Window root = DefaultRootWindow(display);
    const bool managed = !windowsProperty(connection_, root, "_NET_CLIENT_LIST").empty();
    for (unsigned long window : topLevelWindows()) {
        if (owners_.ownerOf(window) != pid) continue;
        if (managed) {
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = window;
            message.xclient.message_type = connection_.atom("_NET_ACTIVE_WINDOW");
            message.xclient.format = 32;
            message.xclient.data.l[0] = 1;  // from an application
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        } else {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) continue;
            XRaiseWindow(display, window);
            const Window client = owners_.clientWindow(window);
            XSetInputFocus(display, client ? client : window, RevertToParent, CurrentTime);
        }
        XFlush(display);
        return;
    }
}

bool XWorkspace::openURL(const std::string& url) {
    if (!URL::make(url)) return false;
    return ChildProcess::start({"xdg-open", url});
}

bool XWorkspace::openURL(const std::string& url, std::string_view bundleIdentifier) {
    if (!URL::make(url)) return false;
    const auto entry = entries_.byIdentifier(bundleIdentifier);
    if (!entry) return false;
    return ChildProcess::start(DesktopEntries::commandFor(*entry, url));
}

std::optional<std::string> XWorkspace::defaultApplicationForURL(const std::string& url) const {
    const std::optional<std::string> scheme = schemeOf(url);
    if (!scheme) return std::nullopt;
    const std::string type = *scheme == "file" ? "inode/directory" : "x-scheme-handler/" + *scheme;
    std::optional<std::string> answer = ChildProcess::output({"xdg-mime", "query", "default", type}, kAskTimeout);
    if (!answer) return std::nullopt;
    while (!answer->empty() && std::isspace(static_cast<unsigned char>(answer->back()))) answer->pop_back();
    constexpr std::string_view kSuffix = ".desktop";
    if (answer->size() > kSuffix.size() && answer->ends_with(kSuffix)) answer->resize(answer->size() - kSuffix.size());
    if (answer->empty()) return std::nullopt;
    return answer;
}

bool XWorkspace::handle(XEvent& event) {
    const bool changed = event.type == CreateNotify || event.type == DestroyNotify ||
                         (event.type == PropertyNotify && event.xproperty.atom == connection_.atom("_NET_CLIENT_LIST"));
    if (!changed) return false;
    owners_.forget();
    // A burst of windows (a menu opening) is read once.
    if (refreshPending_.exchange(true)) return false;
    RunLoop::main().perform([self = self_.weak()] {
        if (XWorkspace* workspace = self.get()) workspace->refresh();
    });
    return false;  // others may want it too
}

void XWorkspace::refresh() {
    refreshPending_.store(false);
    std::set<ProcessID> now = windowPids();
    now.insert(ownPid_);
    std::set<ProcessID> launched, ended;
    {
        std::lock_guard lock(mutex_);
        for (ProcessID pid : now)
            if (!announced_.contains(pid)) launched.insert(pid);
        for (ProcessID pid : announced_)
            if (!now.contains(pid)) ended.insert(pid);
        announced_ = now;
    }
    auto post = [this](const char* name, ProcessID pid) {
        notificationCenter().post(name, this, Value::dictionary({{kApplicationPidKey, pid}}));
    };
    for (ProcessID pid : launched) {
        post(kDidLaunchApplicationNotification, pid);
        post(kDidFinishLaunchingApplicationNotification, pid);
    }
    for (ProcessID pid : ended) post(kDidTerminateApplicationNotification, pid);
}

}  // namespace platform::x11
