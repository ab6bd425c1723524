#pragma once

#include "platform/foundation/Clock.h"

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

    static void record(std::string step);
    static const std::vector<Entry>& entries();
    // Forgets every entry (between sessions).
    static void clear();
};
