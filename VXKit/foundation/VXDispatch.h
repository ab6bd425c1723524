#pragma once

#include "VXKit/foundation/VXBlock.h"

#include "platform/foundation/time/Clock.h"

// Running blocks on the main queue and the global queue.

// Runs the block on the main thread, after what is already queued there, in every run-loop mode.
void VXDispatchAsyncMain(VXBlock block);
// Runs the block on the main thread once `delay` seconds have passed. Negative and NaN delays
// count as 0 and huge ones are clamped (to about a hundred years), so no delay overflows.
void VXDispatchAfterMain(VXBlock block, platform::TimeInterval delay);
// Runs the block on a worker of the process's global queue.
void VXDispatchAsyncGlobal(VXBlock block);
// Runs the block on the main thread and waits for it; runs it at once when called on the main
// thread (where waiting for the main queue would wait for itself).
void VXDispatchSyncMain(const VXBlock& block);
