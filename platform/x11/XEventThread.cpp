#include "platform/x11/XEventThread.h"

#include "platform/foundation/time/SystemClock.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>

namespace platform::x11 {

XEventThread::XEventThread(XConnection& connection, Handler handler)
    : connection_(connection), handler_(std::move(handler)), ran_(SystemClock::shared()) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the X11 wake-up pipe");
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    thread_ = std::thread([this] { run(); });
}

XEventThread::~XEventThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    close(wakeRead_);
    close(wakeWrite_);
}

void XEventThread::wake() {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wakeWrite_, &byte, 1);
}

void XEventThread::perform(std::function<void()> command) { performAfter(0, std::move(command)); }

void XEventThread::performAfter(TimeInterval delay, std::function<void()> command) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(Command{SystemClock::shared().now() + std::max(0.0, delay), std::move(command)});
    }
    wake();
}

void XEventThread::performAndWait(const std::function<void()>& command) {
    if (isCurrent()) {
        command();
        return;
    }
    bool done = false;
    perform([&] {
        command();
        std::lock_guard lock(mutex_);
        done = true;
        ran_.notifyAll();
    });
    std::unique_lock lock(mutex_);
    ran_.wait(lock, [&] { return done || stopping_; });
}

std::vector<std::function<void()>> XEventThread::takeDue(int& timeoutMilliseconds) {
    std::vector<std::function<void()>> due;
    std::lock_guard lock(mutex_);
    const TimePoint now = SystemClock::shared().now();
    TimePoint next = kDistantFuture;
    // In the order given: a command never overtakes an earlier one that is due.
    auto keep =
        std::stable_partition(commands_.begin(), commands_.end(), [&](const Command& c) { return c.due > now; });
    for (auto it = keep; it != commands_.end(); ++it) due.push_back(std::move(it->work));
    commands_.erase(keep, commands_.end());
    for (const Command& c : commands_) next = std::min(next, c.due);
    timeoutMilliseconds = next == kDistantFuture ? -1 : static_cast<int>(std::ceil((next - now) * 1000));
    return due;
}

void XEventThread::readEvents() {
    Display* display = connection_.display();
    while (!connection_.isLost() && XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handler_(event);
    }
}

void XEventThread::run() {
    pthread_setname_np(pthread_self(), "x11 events");
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        readEvents();
        int timeout = -1;
        for (auto& command : takeDue(timeout)) command();
        // The commands may have sent requests whose answers are read before sleeping.
        readEvents();
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            if (std::any_of(commands_.begin(), commands_.end(),
                            [](const Command& c) { return c.due <= SystemClock::shared().now(); }))
                continue;
        }
        // Once the server has gone only the pipe is left to wake for.
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {connection_.fileDescriptor(), POLLIN, 0}};
        const nfds_t count = connection_.isLost() ? 1 : 2;
        if (poll(fds, count, timeout) < 0 && errno != EINTR) break;
        char bytes[64];
        while (read(wakeRead_, bytes, sizeof bytes) > 0) {
        }
    }
    std::lock_guard lock(mutex_);
    ran_.notifyAll();
}

}  // namespace platform::x11
