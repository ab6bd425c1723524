#include "platform/foundation/time/MainThread.h"

#include "platform/foundation/time/Thread.h"
#include "platform/foundation/time/TimeInternals.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace platform {

#ifndef NDEBUG

namespace {
// Made while the program's statics are initialised, before main(): on the thread it started on.
const std::thread::id startingThread = std::this_thread::get_id();
}  // namespace

void assertMainThread(const char* function, const char* file, int line) {
    if (Thread::isMainThread()) return;
    if (!detail::hasMainRunLoop() && std::this_thread::get_id() == startingThread) return;
    const std::string name = Thread::currentName();
    std::fprintf(stderr, "%s:%d: %s runs on the main thread only, not on thread \"%s\"\n", file, line, function,
                 name.empty() ? "(foreign)" : name.c_str());
    std::abort();
}

#endif

}  // namespace platform
