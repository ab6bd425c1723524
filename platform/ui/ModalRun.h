#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/RunLoop.h"

#include <functional>

namespace platform {

// A nested run of the main run loop in one mode (a menu's tracking, an alert's modal run): it
// runs until `until` on the clock, until `keepRunning` answers false, or until the application
// terminates. Exceptions from callouts go through to the caller.
void runNested(RunLoopMode mode, TimePoint until, const std::function<bool()>& keepRunning);
// Whether the application of the process is terminating (a menu or alert then answers nothing).
bool applicationIsTerminating();

}  // namespace platform
