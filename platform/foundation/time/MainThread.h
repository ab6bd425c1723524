#pragma once

namespace platform {

// The debug check behind "Main thread." (or "Main thread only.") in a header: a class that says
// so calls it at the entry of its public methods. It stops a debug build, naming the caller and
// the thread, when called on any thread but the main thread: the main run loop's thread
// (Thread::isMainThread()), or, while there is no main run loop, the thread the process started
// on. Nothing in release builds.
#ifdef NDEBUG
inline void assertMainThread(const char* = nullptr, const char* = nullptr, int = 0) {}
#else
void assertMainThread(const char* function = __builtin_FUNCTION(), const char* file = __builtin_FILE(),
                      int line = __builtin_LINE());
#endif

}  // namespace platform
