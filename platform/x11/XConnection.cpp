#include "platform/x11/XConnection.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <mutex>

namespace platform::x11 {

namespace {

void makeXlibThreadSafe() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

}  // namespace

std::unique_ptr<XConnection> XConnection::open(const std::string& name, std::string& error) {
    makeXlibThreadSafe();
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
    return std::unique_ptr<XConnection>(new XConnection(display, shown));
}

XConnection::XConnection(Display* display, std::string name) : display_(display), name_(std::move(name)) {}

XConnection::~XConnection() { XCloseDisplay(display_); }

}  // namespace platform::x11
