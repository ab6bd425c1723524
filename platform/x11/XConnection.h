#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct _XDisplay;

namespace platform::x11 {

// One connection to an X server. Xlib is made thread-safe before the first connection opens, so
// that several threads may send requests on one connection; an error the server reports for a
// request never ends the process (Xlib's default), it is kept for `refuses` to find; the server
// going away never ends it either: the connection is marked lost, its lost handler runs once,
// and every later request answers nothing.
class XConnection {
public:
    using Display = _XDisplay;
    using Atom = unsigned long;

    // The display named (the environment's DISPLAY when empty); nothing when there is no name or
    // no server answers there, with `error` saying which: "cannot open display :5".
    static std::unique_ptr<XConnection> open(const std::string& name, std::string& error);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* display() const { return display_; }
    // The display's name as the server was reached.
    const std::string& name() const { return name_; }
    int fileDescriptor() const;

    bool isLost() const { return lost_.load(); }
    // Runs once, on the thread that noticed, when the server goes away. Set before use.
    void setLostHandler(std::function<void()> handler) { lostHandler_ = std::move(handler); }

    // The atom of a name, asked once per connection.
    Atom atom(const char* name);

    // Sends the requests, waits until the server has handled them and answers the first error
    // code it reported for them (0: none). Only for a connection whose events and replies no
    // other thread reads meanwhile.
    int refuses(const std::function<void(Display*)>& requests);
    // Grabs all or nothing: sends the requests, and when the server refuses any of them (another
    // client holds it) sends the undoing ones too and answers false. As `refuses`.
    bool grabsAllOrNone(const std::function<void(Display*)>& grabs, const std::function<void(Display*)>& ungrabs);

    // Xlib's process-wide handlers, routed to the connection of the display.
    static void noteError(Display* display, unsigned long serial, int code);
    static void noteLost(Display* display, void* connection);

private:
    XConnection(Display* display, std::string name);
    void recordError(unsigned long serial, int code);
    static XConnection* of(Display* display);

    Display* display_;
    std::string name_;
    std::atomic<bool> lost_{false};
    std::function<void()> lostHandler_;
    std::mutex mutex_;
    std::map<std::string, Atom, std::less<>> atoms_;
    // The newest errors the server reported, by request serial.
    std::map<unsigned long, int> errors_;
};

}  // namespace platform::x11
