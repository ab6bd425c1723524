#include "VXKit/services/VXGestureDetector.h"

#include "VXKit/foundation/VXPointerOverride.h"
#include "VXKit/services/VXShakeRecognizer.h"
#include "platform/events/EventMonitor.h"
#include "platform/foundation/time/MainThread.h"

#include <memory>

VXGestureDetector& VXGestureDetector::sharedInstance() {
    platform::assertMainThread();
    static VXGestureDetector detector;
    return detector;
}

void VXGestureDetector::detectShakeWithBlock(ShakeBlock block) {
    platform::assertMainThread();
    if (!block || isDetecting()) return;
    auto recognizer = std::make_shared<VXShakeRecognizer>(platform::Clock::current().now());
    // The event is not read: the pointer is taken where the kit sees it, override included.
    monitor_ = platform::EventMonitor::addGlobalMonitor(
        platform::eventMaskBit(platform::kEventMouseMoved),
        [recognizer, block = std::move(block)](const platform::Event&) {
            const platform::Point position = VXCurrentUnflippedPointerLocation();
            if (recognizer->notePointerAt(position, platform::Clock::current().now())) block(VXPoint(position));
        });
}

void VXGestureDetector::stopDetecting() { monitor_.invalidate(); }
