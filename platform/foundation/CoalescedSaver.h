#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Thread.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace platform {

// Runs a save on a thread of its own, once for a burst of changes: a quiet while after the last
// change, and never later than a longest delay after the first unsaved one, so that a steady
// stream of changes still reaches the disk. The thread takes part in the clock in force when
// the saver is made, and waits without a deadline while nothing is changed (nothing wakes it).
// One save runs at a time, always on the saver's thread. A failed save is not retried until the
// next change or saveNow(). Destroying the saver saves what is changed, then ends the thread.
class CoalescedSaver {
public:
    struct Timing {
        // Long enough to gather a burst (start-up, a pane's several writes, a slider drag), short
        // enough that a crash loses only the last moments.
        TimeInterval quiet = 0.5;
        TimeInterval longest = 5.0;
    };
    // `save` answers whether it succeeded; it runs without the saver's lock held.
    CoalescedSaver(std::string threadName, std::function<bool()> save, Timing timing);
    CoalescedSaver(std::string threadName, std::function<bool()> save)
        : CoalescedSaver(std::move(threadName), std::move(save), Timing{}) {}
    ~CoalescedSaver();
    CoalescedSaver(const CoalescedSaver&) = delete;
    CoalescedSaver& operator=(const CoalescedSaver&) = delete;

    // Asks for a save after the quiet while. Returns at once; any thread.
    void markChanged();
    // Runs a save now on the saver's thread (whether or not anything changed) and returns its
    // answer once it is done. Any thread but the saver's own.
    bool saveNow();

private:
    void run();
    TimePoint deadlineLocked() const;

    const std::function<bool()> save_;
    const Timing timing_;
    Clock& clock_;
    std::mutex mutex_;   // guards what follows
    Condition changed_;  // the saver waits on it for work, saveNow() callers for the answer
    bool dirty_ = false;
    TimePoint firstChange_ = 0;
    TimePoint lastChange_ = 0;
    uint64_t requested_ = 0;  // saveNow() calls so far
    uint64_t served_ = 0;     // of those, the ones a finished save began after
    bool lastAnswer_ = true;
    bool stopping_ = false;
    Thread thread_;  // last: it starts once the rest is made
};

}  // namespace platform
