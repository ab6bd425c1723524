#pragma once

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sim/Session.h"

namespace platform::test {

// A session for the application shell's tests: a clean class registry, clean notification
// centres and a clean log, before and after.
struct ShellSession {
    ShellSession() { clean(); }
    ~ShellSession() { clean(); }
    static void clean() {
        ClassRegistry::shared().reset();
        NotificationCenter::resetForTesting();
        SystemLog::clearRecordedLines();
    }

    platform::sim::Session session;
};

}  // namespace platform::test
