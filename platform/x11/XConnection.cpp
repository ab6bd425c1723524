#include "platform/x11/XConnection.h"

#include "platform/foundation/SystemLog.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform::x11 {

namespace {

constexpr size_t kErrorsKept = 64;

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Xlib's handlers are process-wide: they find the connection by its display.
std::vector<XConnection*>& registry() {
    static std::vector<XConnection*> connections;
    return connections;
}

void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler([](Display* display, XErrorEvent* event) {
            XConnection::noteError(display, event->serial, event->error_code);
            return 0;
        });
        XSetIOErrorHandler([](Display*) { return 0; });
    });
}

}  // namespace

std::unique_ptr<XConnection> XConnection::open(const std::string& name, std::string& error) {
    installHandlers();
    const char* fromEnvironment = std::getenv("DISPLAY");
    const std::string shown = !name.empty() ? name : fromEnvironment ? fromEnvironment : "";
    if (shown.empty()) {
        error = "cannot open display: DISPLAY is not set";
        return nullptr;
    }
    Display* display = XOpenDisplay(shown.c_str());
    if (!display) {
        error = "cannot open display " + shown;
        return nullptr;
    }
    std::unique_ptr<XConnection> connection(new XConnection(display, shown));
    XSetIOErrorExitHandler(display, &XConnection::noteLost, connection.get());
    std::lock_guard lock(registryMutex());
    registry().push_back(connection.get());
    return connection;
}

XConnection::XConnection(Display* display, std::string name) : display_(display), name_(std::move(name)) {}

XConnection::~XConnection() {
    {
        std::lock_guard lock(registryMutex());
        std::erase(registry(), this);
    }
    // Xlib keeps a lost connection's state as the failed read left it, and closing it would wait
    // for a reader that is no longer there: only its socket is closed.
    if (isLost()) {
        close(ConnectionNumber(display_));
        return;
    }
    XCloseDisplay(display_);
}

int XConnection::fileDescriptor() const { return ConnectionNumber(display_); }

XConnection* XConnection::of(Display* display) {
    std::lock_guard lock(registryMutex());
    for (XConnection* connection : registry())
        if (connection->display_ == display) return connection;
    return nullptr;
}

void XConnection::noteError(Display* display, unsigned long serial, int code) {
    if (XConnection* connection = of(display)) connection->recordError(serial, code);
}

void XConnection::recordError(unsigned long serial, int code) {
    std::lock_guard lock(mutex_);
    errors_.insert_or_assign(serial, code);
    while (errors_.size() > kErrorsKept) errors_.erase(errors_.begin());
}

void XConnection::noteLost(Display*, void* data) {
    auto* connection = static_cast<XConnection*>(data);
    if (connection->lost_.exchange(true)) return;
    SystemLog::write(SystemLog::Level::Error, "X11: the connection to " + connection->name_ + " is lost");
    if (connection->lostHandler_) connection->lostHandler_();
}

XConnection::Atom XConnection::atom(const char* name) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = atoms_.find(name); found != atoms_.end()) return found->second;
    }
    const Atom interned = isLost() ? 0 : XInternAtom(display_, name, False);
    std::lock_guard lock(mutex_);
    if (interned != 0) atoms_.emplace(name, interned);
    return interned;
}

int XConnection::refuses(const std::function<void(Display*)>& requests) {
    if (isLost()) return BadImplementation;
    const unsigned long first = NextRequest(display_);
    requests(display_);
    XSync(display_, False);
    if (isLost()) return BadImplementation;
    const unsigned long end = NextRequest(display_);
    std::lock_guard lock(mutex_);
    for (auto it = errors_.lower_bound(first); it != errors_.end() && it->first < end; ++it) return it->second;
    return 0;
}

bool XConnection::grabsAllOrNone(const std::function<void(Display*)>& grabs,
                                 const std::function<void(Display*)>& ungrabs) {
    if (refuses(grabs) == 0) return true;
    if (!isLost()) {
        ungrabs(display_);
        XSync(display_, False);
    }
    return false;
}

}  // namespace platform::x11
