#pragma once

#include "platform/foundation/Clock.h"

#include <functional>

namespace platform::dispatch {

// Queues a block on the main run loop; it runs in every mode, in order.
void asyncMain(std::function<void()> block);
// Runs a block on the main run loop once `delay` seconds have passed; blocks due together run in
// the order they were queued. Negative and non-finite delays are clamped (0 up to ~100 years).
void afterMain(TimeInterval delay, std::function<void()> block);
// Runs a block on the main thread and waits for it; inline when already on the main thread.
void syncMain(const std::function<void()>& block);
// Runs a block on the process's global concurrent queue.
void asyncGlobal(std::function<void()> block);

}  // namespace platform::dispatch
