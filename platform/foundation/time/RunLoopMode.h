#pragma once

namespace platform {

// Run-loop modes. Common is not a mode a loop runs in but the set of the three: a timer or
// source added in Common fires in each of them.
enum class RunLoopMode { Default, EventTracking, Modal, Common };

const char* runLoopModeName(RunLoopMode mode);

}  // namespace platform
