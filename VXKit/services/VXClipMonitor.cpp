#include "VXKit/services/VXClipMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Pasteboard.h"

// The general pasteboard is asked for at each read rather than kept: it is the session's, and a
// monitor may outlive a session.
VXClipMonitor::VXClipMonitor()
    : pasteboard_(platform::Pasteboard::general().identity()),
      changeCount_(platform::Pasteboard::general().changeCount()) {}

VXClipMonitor& VXClipMonitor::sharedInstance() {
    platform::assertMainThread();
    static VXClipMonitor monitor;
    return monitor;
}

platform::TimePoint VXClipMonitor::datePasteboardLastChanged() {
    platform::assertMainThread();
    const platform::Pasteboard& general = platform::Pasteboard::general();
    const int64_t count = general.changeCount();
    // Any other count is a change: counts are no clock, and another pasteboard's count says
    // nothing about this one's.
    const bool changed = general.identity() == pasteboard_ && count != changeCount_;
    pasteboard_ = general.identity();
    changeCount_ = count;
    if (changed) {
        lastChangeDate_ = platform::Clock::current().now();
        platform::NotificationCenter::defaultCenter().post(std::string(SPClipMonitorPasteboardChanged));
    }
    return lastChangeDate_;
}

platform::TimeInterval VXClipMonitor::timeIntervalSincePasteboardLastChanged() const {
    platform::assertMainThread();
    return platform::Clock::current().now() - lastChangeDate_;
}
