#pragma once

#include "app/engine/SPClickQueue.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/SimUser.h"

// Runs the main loop until the click queue has nothing waiting or running, then lets the main
// loop deliver what was posted: every sequence asked for has ended and its completion was told,
// also one asked for while the main loop delivered (a dwell due then, a drop a switch-off asks
// for from the main queue).
inline void SPRunClickQueueUntilIdle(const SPClickQueue& queue) {
    platform::RunLoop& main = platform::RunLoop::main();
    do {
        while (!queue.isIdle()) main.runOnce(platform::RunLoopMode::Default, platform::Clock::current().now() + 0.001);
        platform::sim::SimUser::settle();
    } while (!queue.isIdle());
}
