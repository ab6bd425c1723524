#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RunLoop;

// Turns process signals (SIGTERM, SIGINT) into work on a run loop. The signal handler only
// marks the signal pending and writes a byte to a pipe; a small reader thread, outside the
// clock, signals a run-loop source, and the handler runs there in the common modes like any
// other callout. A loop's owner may also call deliverPending() between passes, so that a signal
// raised during a pass is handled right after it, before virtual time moves on. One watcher at
// a time (std::logic_error for a second); destroying it restores the signals' earlier
// dispositions. Signals numbered 64 and above are not supported (std::invalid_argument).
class SignalWatcher {
public:
    using Handler = std::function<void(int signalNumber)>;

    SignalWatcher(RunLoop& loop, std::vector<int> signals, Handler handler);
    ~SignalWatcher();

    // Runs the handler for each signal that has arrived since (on the calling thread).
    void deliverPending();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
