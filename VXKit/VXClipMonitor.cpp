#include "VXKit/VXClipMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Pasteboard.h"

// The general pasteboard is asked for at each read rather than kept: it is the session's, and a
// monitor may outlive a session.
VXClipMonitor::VXClipMonitor() : changeCount_(platform::Pasteboard::general().changeCount()) {}

VXClipMonitor& VXClipMonitor::sharedInstance() {
    static VXClipMonitor monitor;
    return monitor;
}

platform::TimePoint VXClipMonitor::datePasteboardLastChanged() {
    const int64_t count = platform::Pasteboard::general().changeCount();
    const bool changed = count > changeCount_;
    changeCount_ = count;
    if (changed) {
        lastChangeDate_ = platform::Clock::current().now();
        platform::NotificationCenter::defaultCenter().post(std::string(SPClipMonitorPasteboardChanged));
    }
    return lastChangeDate_;
}

platform::TimeInterval VXClipMonitor::timeIntervalSincePasteboardLastChanged() const {
    return platform::Clock::current().now() - lastChangeDate_;
}
