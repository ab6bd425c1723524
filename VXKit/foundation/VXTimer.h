#pragma once

#include "VXKit/foundation/VXBlock.h"

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"

#include <memory>

// Timers that call a block. The timer keeps its own copy of the block until it is invalidated
// (a one-shot timer invalidates itself after firing), so the caller need not keep the block.
namespace VXTimer {

// Scheduled on the current run loop in the default mode.
std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(platform::TimeInterval interval, VXBlock block,
                                                                bool repeats);
// Not yet on any run loop.
std::shared_ptr<platform::Timer> timerWithTimeInterval(platform::TimeInterval interval, VXBlock block, bool repeats);

}  // namespace VXTimer
