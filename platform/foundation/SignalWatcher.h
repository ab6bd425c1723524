#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RunLoop;

// Turns process signals (SIGTERM, SIGINT) into work on a run loop. The signal handler only
// writes the signal's number to a pipe; a small reader thread, outside the clock, signals a
// run-loop source, and the handler runs there in the common modes like any other callout. One
// watcher at a time (std::logic_error for a second); destroying it restores the signals'
// earlier dispositions.
class SignalWatcher {
public:
    using Handler = std::function<void(int signalNumber)>;

    SignalWatcher(RunLoop& loop, std::vector<int> signals, Handler handler);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
