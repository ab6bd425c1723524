#pragma once

#include "platform/foundation/time/Clock.h"

#include <cstdint>
#include <string_view>

// Posted on the default notification centre, with no object, when the clip monitor notices that
// the general pasteboard changed.
inline constexpr std::string_view SPClipMonitorPasteboardChanged = "SPClipMonitorPasteboardChanged";

// Tells when the general pasteboard last changed, by comparing its change count whenever it is
// asked. Main thread.
class VXClipMonitor {
public:
    // Starts from the pasteboard's current change count, with no change seen.
    VXClipMonitor();

    static VXClipMonitor& sharedInstance();

    // Reads the change count: when it differs from the one seen last on the same pasteboard, the
    // change is noticed now (and announced). A new general pasteboard (a new session, which
    // counts from its own start) is taken as it is, as at the start. Returns when the last
    // noticed change was (kDistantPast before any).
    platform::TimePoint datePasteboardLastChanged();
    // Seconds since the last noticed change, without reading the pasteboard.
    platform::TimeInterval timeIntervalSincePasteboardLastChanged() const;

    platform::TimePoint lastChangeDate() const { return lastChangeDate_; }
    int64_t changeCount() const { return changeCount_; }

private:
    platform::TimePoint lastChangeDate_ = platform::kDistantPast;
    // The pasteboard the count belongs to.
    uint64_t pasteboard_;
    int64_t changeCount_;
};
