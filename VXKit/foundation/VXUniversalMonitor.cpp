#include "VXKit/foundation/VXUniversalMonitor.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXTimer.h"

#include "platform/events/EventMonitor.h"
#include "platform/foundation/time/TimerHandle.h"

namespace {

// One housekeeping monitor's bursts: resting (no timer) or in a burst (timer running).
class Housekeeping : public std::enable_shared_from_this<Housekeeping> {
public:
    Housekeeping(bool immediateRun, int repeats, platform::TimeInterval interval, VXBlock block)
        : immediateRun_(immediateRun), repeats_(repeats), interval_(interval), block_(std::move(block)) {}

    void inputArrived() {
        if (timer_) {
            // Runs still to come in this burst cover the input; after the last one, they do not.
            if (runs_ >= repeats_) trailing_ = true;
            return;
        }
        startBurst();
    }

private:
    void startBurst() {
        if (immediateRun_) VXDispatchAsyncMain(block_);
        runs_ = 0;
        std::weak_ptr<Housekeeping> weak = weak_from_this();
        timer_ = VXTimer::scheduledTimerWithTimeInterval(
            interval_,
            [weak] {
                if (auto self = weak.lock()) self->tick();
            },
            true);
    }

    void tick() {
        if (++runs_ > repeats_) {
            timer_.reset();
            if (trailing_) {
                trailing_ = false;
                startBurst();
            }
            return;
        }
        block_();
    }

    const bool immediateRun_;
    const int repeats_;
    const platform::TimeInterval interval_;
    const VXBlock block_;
    platform::TimerHandle timer_;
    int runs_ = 0;
    bool trailing_ = false;
};

}  // namespace

VXUniversalMonitor::VXUniversalMonitor(platform::EventMask mask, VXBlock block) {
    if (!block) return;
    global_ = platform::EventMonitor::addGlobalMonitor(mask, [block](const platform::Event&) { block(); });
    local_ = platform::EventMonitor::addLocalMonitor(mask, [block](platform::EventRef event) {
        block();
        return event;
    });
}

VXUniversalMonitor::~VXUniversalMonitor() { stopMonitor(); }

std::unique_ptr<VXUniversalMonitor> VXUniversalMonitor::monitorWithMask(platform::EventMask mask, VXBlock block) {
    return std::make_unique<VXUniversalMonitor>(mask, std::move(block));
}

std::unique_ptr<VXUniversalMonitor> VXUniversalMonitor::housekeepingMonitorWithImmediateRun(
    bool immediateRun, int repeats, platform::TimeInterval interval, VXBlock block) {
    if (!block) return monitorWithMask(kHousekeepingMask, nullptr);
    auto housekeeping = std::make_shared<Housekeeping>(immediateRun, repeats, interval, std::move(block));
    // The monitor's handler owns the bursts; they end with the monitor.
    return monitorWithMask(kHousekeepingMask, [housekeeping] { housekeeping->inputArrived(); });
}

std::unique_ptr<VXUniversalMonitor> VXUniversalMonitor::fastHousekeepingMonitorWithBlock(VXBlock block) {
    return housekeepingMonitorWithImmediateRun(false, 5, 0.25, std::move(block));
}

void VXUniversalMonitor::stopMonitor() {
    global_.invalidate();
    local_.invalidate();
}

bool VXUniversalMonitor::isValid() const { return global_.isValid() && local_.isValid(); }
