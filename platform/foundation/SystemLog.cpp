#include "platform/foundation/SystemLog.h"

#include "platform/foundation/BoundedHistory.h"

#include <syslog.h>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;
    BoundedHistory<SystemLog::Entry> ring{1000};
    SystemLog::Output output = SystemLog::Output::Stderr;
};

LogState& state() {
    static LogState instance;
    return instance;
}

int syslogPriority(SystemLog::Level level) {
    switch (level) {
        case SystemLog::Level::Debug: return LOG_DEBUG;
        case SystemLog::Level::Info: return LOG_INFO;
        case SystemLog::Level::Notice: return LOG_NOTICE;
        case SystemLog::Level::Warning: return LOG_WARNING;
        case SystemLog::Level::Error: return LOG_ERR;
    }
    return LOG_NOTICE;
}

}  // namespace

void SystemLog::write(Level level, std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);  // also keeps lines from different threads whole
    s.ring.add({level, std::string(line)});
    switch (s.output) {
        case Output::Stderr:
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
            break;
        case Output::Syslog: {
            const std::string text(line);  // NUL-terminated
            ::syslog(syslogPriority(level), "%s", text.c_str());
            break;
        }
        case Output::None: break;
    }
}

void SystemLog::setOutput(Output output) {
    std::lock_guard lock(state().mutex);
    state().output = output;
}

SystemLog::Output SystemLog::output() {
    std::lock_guard lock(state().mutex);
    return state().output;
}

std::vector<SystemLog::Entry> SystemLog::recordedLines() {
    std::lock_guard lock(state().mutex);
    return state().ring.records();
}

void SystemLog::clearRecordedLines() {
    std::lock_guard lock(state().mutex);
    state().ring.clear();
}

void SystemLog::setCapacity(size_t lines) {
    std::lock_guard lock(state().mutex);
    state().ring.setCapacity(lines);
}

}  // namespace platform
