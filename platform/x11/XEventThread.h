#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Condition.h"
#include "platform/x11/XConnection.h"

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

union _XEvent;

namespace platform::x11 {

// The one thread that reads a connection's events: it sleeps in poll() on the connection's file
// descriptor and a wake-up pipe, hands each event to the handler and runs the commands other
// threads give it, so that nothing else ever reads that connection (an event another thread's
// reply wait had taken in would otherwise wait unseen until the next one came). A foreign thread:
// it never waits on the clock, and at rest it wakes for nothing. When the server goes away it
// keeps running the commands it is given (they find the connection lost) until it is stopped.
class XEventThread {
public:
    using Handler = std::function<void(_XEvent& event)>;

    // Starts the thread; the handler runs on it for every event.
    XEventThread(XConnection& connection, Handler handler);
    // Stops the thread and joins it; commands not yet run are dropped.
    ~XEventThread();
    XEventThread(const XEventThread&) = delete;
    XEventThread& operator=(const XEventThread&) = delete;

    // Runs the command on the thread, after what it has been given so far. Any thread.
    void perform(std::function<void()> command);
    // The same, once `delay` seconds of the system clock have passed.
    void performAfter(TimeInterval delay, std::function<void()> command);
    // Runs the command on the thread and waits until it has run (at once on the thread itself).
    void performAndWait(const std::function<void()>& command);
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Command {
        TimePoint due;
        std::function<void()> work;
    };

    void run();
    void readEvents();
    // The commands due now, taken from the queue; and the seconds until the next one (-1: none).
    std::vector<std::function<void()>> takeDue(int& timeoutMilliseconds);
    void wake();

    XConnection& connection_;
    Handler handler_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    std::vector<Command> commands_;
    bool stopping_ = false;
    Condition ran_;
    std::thread thread_;
};

}  // namespace platform::x11
