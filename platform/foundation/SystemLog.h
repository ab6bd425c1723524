#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The system log: the sink of the kit's logging. Every line is kept in a bounded in-memory ring
// (for tests and transcripts) and written to the chosen output as data, never as a format.
// Thread-safe.
class SystemLog {
public:
    enum class Level { Debug, Info, Notice, Warning, Error };
    enum class Output { Stderr, Syslog, None };

    struct Entry {
        Level level;
        std::string line;
        bool operator==(const Entry&) const = default;
    };

    static void write(Level level, std::string_view line);

    // Where lines go besides the ring; stderr at start.
    static void setOutput(Output output);
    static Output output();

    // The most recent lines, oldest first.
    static std::vector<Entry> recordedLines();
    static void clearRecordedLines();
    // How many lines the ring keeps (1000 at start); shrinking drops the oldest.
    static void setCapacity(size_t lines);
};

}  // namespace platform
