#include "VXKit/foundation/VXDispatch.h"

#include "platform/foundation/time/Dispatch.h"

void VXDispatchAsyncMain(VXBlock block) { platform::dispatch::asyncMain(std::move(block)); }

void VXDispatchAfterMain(VXBlock block, platform::TimeInterval delay) {
    platform::dispatch::afterMain(delay, std::move(block));
}

void VXDispatchAsyncGlobal(VXBlock block) { platform::dispatch::asyncGlobal(std::move(block)); }

void VXDispatchSyncMain(const VXBlock& block) { platform::dispatch::syncMain(block); }
