#include "VXKit/foundation/VXTimer.h"

namespace {

platform::Timer::Callback callingBlock(VXBlock block) {
    return [block = std::move(block)](platform::Timer&) {
        if (block) block();
    };
}

}  // namespace

namespace VXTimer {

std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(platform::TimeInterval interval, VXBlock block,
                                                                bool repeats) {
    return platform::Timer::scheduled(interval, repeats, callingBlock(std::move(block)));
}

std::shared_ptr<platform::Timer> timerWithTimeInterval(platform::TimeInterval interval, VXBlock block, bool repeats) {
    return platform::Timer::make(interval, repeats, callingBlock(std::move(block)));
}

}  // namespace VXTimer
