#include "platform/ui/ModalRun.h"

#include "platform/ui/Application.h"

namespace platform {

void runNested(RunLoopMode mode, TimePoint until, const std::function<bool()>& keepRunning) {
    RunLoop& loop = RunLoop::main();
    auto ended = [&] {
        const Application* app = Application::shared();
        return !keepRunning() || (app && app->isTerminating());
    };
    while (!ended() && loop.clock().now() < until) {
        if (loop.runOnce(mode, until) == RunLoop::RunResult::TimedOut) break;
    }
}

}  // namespace platform
