#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sim/Session.h"

namespace platform::test {

// A session for the application shell's tests: clean notification centres and a clean log,
// before and after (the session ends the registered classes).
struct ShellSession {
    ShellSession() { clean(); }
    ~ShellSession() { clean(); }
    static void clean() {
        NotificationCenter::resetForTesting();
        SystemLog::clearRecordedLines();
    }

    platform::sim::Session session;
};

}  // namespace platform::test
