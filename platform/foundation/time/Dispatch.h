#pragma once

#include "platform/foundation/time/Clock.h"

#include <functional>

namespace platform::dispatch {

// About 100 years: the longest delay afterMain honours.
inline constexpr TimeInterval kMaxDelay = 100 * 365.25 * 86400;
// The number of worker threads of the global queue (per clock).
inline constexpr int kGlobalWorkers = 4;

// Queues a block on the main run loop; it runs in every mode, in order.
void asyncMain(std::function<void()> block);
// Runs a block on the main run loop once `delay` seconds have passed; blocks due together run in
// the order they were queued. Negative and NaN delays count as 0, delays above kMaxDelay (and
// infinity) as kMaxDelay; the delay is truncated to whole nanoseconds, as the original does.
void afterMain(TimeInterval delay, std::function<void()> block);
// Runs a block on the main thread and waits for it (through the clock); inline when already on
// the main thread (the original would deadlock there; we do not). An exception the block throws
// reaches the caller. From another thread it waits until the main loop runs the block, so the
// main thread must be running its loop (in any mode).
void syncMain(const std::function<void()>& block);
// Runs a block on the process's global concurrent queue: an OperationQueue of kGlobalWorkers
// platform::Threads on the current clock, made on first use; blocks start in the order queued.
// When a VirtualClock is destroyed, the blocks of its global queue that have not started are
// dropped and the running ones are waited for.
void asyncGlobal(std::function<void()> block);

// The delay afterMain uses for `delay`.
TimeInterval clampedDelay(TimeInterval delay);

}  // namespace platform::dispatch
