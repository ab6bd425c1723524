#pragma once

#include "VXKit/foundation/VXBlock.h"

#include "platform/events/EventTypes.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/time/Clock.h"

#include <memory>

// Runs a block for every input event of chosen types, whether it goes to another application
// (a global monitor; keys only while the program is trusted with accessibility) or to this one
// (a local monitor, which passes the event on unchanged). The block does not see the event.
//
// The housekeeping monitors run their block a set number of times at a fixed interval after
// user input, then rest until the next input. Input that comes after a burst's last run (so
// that no run of the burst covers it) earns one trailing burst when the current one ends;
// earlier input in a burst changes nothing, and continuous input never postpones a run.
class VXUniversalMonitor {
public:
    static constexpr platform::EventMask kHousekeepingMask = platform::eventMaskOf(
        platform::kEventLeftMouseDown, platform::kEventLeftMouseUp, platform::kEventKeyDown, platform::kEventKeyUp);

    // Without a block no monitor is installed.
    VXUniversalMonitor(platform::EventMask mask, VXBlock block);
    ~VXUniversalMonitor();
    VXUniversalMonitor(const VXUniversalMonitor&) = delete;
    VXUniversalMonitor& operator=(const VXUniversalMonitor&) = delete;

    static std::unique_ptr<VXUniversalMonitor> monitorWithMask(platform::EventMask mask, VXBlock block);
    static std::unique_ptr<VXUniversalMonitor> housekeepingMonitorWithImmediateRun(bool immediateRun, int repeats,
                                                                                   platform::TimeInterval interval,
                                                                                   VXBlock block);
    // No immediate run, 5 repeats, 0.25 s.
    static std::unique_ptr<VXUniversalMonitor> fastHousekeepingMonitorWithBlock(VXBlock block);

    // Removes the global monitor, then the local one.
    void stopMonitor();
    // Both monitors installed.
    bool isValid() const;

private:
    platform::Observation local_;
    platform::Observation global_;
};
