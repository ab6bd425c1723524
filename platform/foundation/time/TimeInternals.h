#pragma once

// Private to platform/foundation: the seams between the time layer's files.

#include <string>

namespace platform {
class Clock;
namespace detail {

// Thread.cpp: the name Thread::currentName() reports for the calling thread.
void setCurrentThreadName(std::string name);
// RunLoop.cpp: whether the calling thread is the one bound to RunLoop::main().
bool isMainRunLoopThread();
// RunLoop.cpp: whether RunLoop::main() has been made (and not reset since).
bool hasMainRunLoop();
// RunLoop.cpp: destroys the calling thread's own run loop (a platform::Thread ending).
void destroyCurrentThreadRunLoop();
// RunLoop.cpp: forgets the main run loop and the calling thread's run loop when they run on
// `clock` (a dying clock), so that no run loop outlives its clock.
void forgetRunLoopsOn(Clock& clock);
// Dispatch.cpp: cancels the global queue's pending blocks on `clock`, waits for the running ones
// and joins its workers (a dying clock).
void shutDownGlobalQueueOn(Clock& clock);

}  // namespace detail
}  // namespace platform
