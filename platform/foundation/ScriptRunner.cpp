#include "platform/foundation/ScriptRunner.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<ScriptRunner*> sharedRunner{nullptr};
}

ScriptRunner& ScriptRunner::shared() {
    ScriptRunner* runner = sharedRunner.load();
    if (!runner) throw std::logic_error("no script runner: no session in force");
    return *runner;
}

void ScriptRunner::setShared(ScriptRunner* runner) { sharedRunner.store(runner); }

}  // namespace platform
