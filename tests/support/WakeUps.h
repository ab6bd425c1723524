#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"

// How often the program wakes: the passes of the main run loop that handle anything (a timer, a
// block, a signalled source) while it runs for `seconds` in the mode, counted from outside.
inline int mainLoopWakeUps(double seconds, platform::RunLoopMode mode = platform::RunLoopMode::Default) {
    platform::RunLoop& main = platform::RunLoop::main();
    const platform::TimePoint end = main.clock().now() + seconds;
    int wakeUps = 0;
    while (main.clock().now() < end)
        if (main.runOnce(mode, end) == platform::RunLoop::RunResult::HandledSource) ++wakeUps;
    return wakeUps;
}
