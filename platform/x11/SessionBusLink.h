#pragma once

#include "platform/foundation/Mutex.h"

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace platform::x11 {

// The program's own connection to the session bus, for what it says there itself (notifications
// between applications, the status notifier item), with a thread of its own that runs GLib's
// loop: signal handlers and exported objects answer on it, so that nothing of the bus ever runs
// on the main thread or the event thread. The thread sleeps in poll() while nothing arrives.
class SessionBusLink {
public:
    // Nothing (and one log line) where the environment names no session bus or the bus does not
    // take the connection.
    static std::unique_ptr<SessionBusLink> open();
    static std::unique_ptr<SessionBusLink> open(const std::string& address);
    ~SessionBusLink();
    SessionBusLink(const SessionBusLink&) = delete;
    SessionBusLink& operator=(const SessionBusLink&) = delete;

    GDBusConnection* connection() const { return connection_; }
    // This connection's unique name (":1.42").
    const std::string& uniqueName() const { return uniqueName_; }
    bool isClosed() const;

    // Runs the work on the bus thread, with its loop's context as the thread's default (where
    // subscriptions and exported objects deliver), and waits until it has run.
    void performAndWait(const std::function<void()>& work);
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

    // The user whose process owns a bus name, as the bus itself vouches (asked once per unique
    // name; unique names are never used again). Bus thread, or any thread: it blocks for at most
    // a second.
    std::optional<uid_t> userOf(const std::string& busName);

private:
    SessionBusLink(GDBusConnection* connection, GMainContext* context);

    GDBusConnection* connection_;
    std::string uniqueName_;
    GMainContext* context_;
    GMainLoop* loop_;
    std::thread thread_;
    Mutex mutex_;
    std::map<std::string, uid_t, std::less<>> users_ GUARDED_BY(mutex_);
};

}  // namespace platform::x11
