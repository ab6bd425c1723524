#include "platform/ui/ModalRun.h"

#include "platform/ui/Application.h"

namespace platform {

bool applicationIsTerminating() {
    const Application* app = Application::shared();
    return app && app->isTerminating();
}

void runNested(RunLoopMode mode, TimePoint until, const std::function<bool()>& keepRunning) {
    RunLoop& loop = RunLoop::main();
    auto ended = [&] { return !keepRunning() || applicationIsTerminating(); };
    while (!ended() && loop.clock().now() < until) {
        if (loop.runOnce(mode, until) == RunLoop::RunResult::TimedOut) break;
    }
}

}  // namespace platform
