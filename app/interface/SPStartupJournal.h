#pragma once

#include "platform/foundation/time/Clock.h"

#include <functional>
#include <string>
#include <vector>

// What start-up and shut-down did, step by step on the clock, for the transcript: the status
// item made, the settings registered, the engine made and started, the windows shown, and so
// on. Process-wide; main thread.
class SPStartupJournal {
public:
    struct Entry {
        platform::TimePoint time;
        std::string step;
    };

    // Told of every entry as it is recorded (the run's transcript); one at a time.
    using Listener = std::function<void(const Entry&)>;

    static void record(std::string step);
    static void setListener(Listener listener);
    static const std::vector<Entry>& entries();
    // Forgets every entry and the listener (between sessions).
    static void clear();
};
