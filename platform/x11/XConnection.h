#pragma once

#include <memory>
#include <string>

struct _XDisplay;

namespace platform::x11 {

// One connection to an X server. Xlib is made thread-safe before the first connection opens, so
// that the backend's threads (the event reader, the main thread, the hit-test worker, the click
// queue) may share it; the server going away never ends the process (Xlib's default), it only
// marks the connection lost.
class XConnection {
public:
    // The display named (the environment's DISPLAY when empty); nothing when there is no name or
    // no server answers there, with `error` saying which: "cannot open display :5".
    static std::unique_ptr<XConnection> open(const std::string& name, std::string& error);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    _XDisplay* display() const { return display_; }
    // The display's name as the server was reached ("" when the environment named none).
    const std::string& name() const { return name_; }

private:
    XConnection(_XDisplay* display, std::string name);

    _XDisplay* display_;
    std::string name_;
};

}  // namespace platform::x11
