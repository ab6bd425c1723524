#include "app/engine/SPDwellDetector.h"

#include "VXKit/foundation/VXGeometry.h"

void SPDwellDetector::reset() {
    detecting_ = false;
    dwellCenter_ = {};
    hasDwelledSincePenOffTablet_ = true;
}

void SPDwellDetector::startDwellDetect(platform::TimePoint now) {
    deadline_ = now + dwellTime_;
    detecting_ = true;
}

double SPDwellDetector::dwellRadiusNow() const {
    if (dwellTime_ < kSmallDwellCircleTime) return 0;
    return dwellRadius_ + (tabletProximity_ ? kPenDwellSlack : 0.0);
}

bool SPDwellDetector::mouseMoved(platform::Point location, platform::TimePoint time) {
    if (!detecting_ || VXPointIsWithinDistance(location, dwellCenter_, dwellRadiusNow())) return false;
    dwellCenter_ = location;
    deadline_ = time + dwellTime_;
    return true;
}

SPDwellDetector::Verdict SPDwellDetector::timerFired(platform::TimePoint now) {
    using Kind = Verdict::Kind;
    if (!detecting_) return {Kind::none, now};
    if (deadline_ - now > kTimerSlack) return {Kind::rearm, deadline_};
    detecting_ = false;
    const bool ignore = !tabletProximity_ && !hasDwelledSincePenOffTablet_;
    if (!tabletProximity_) hasDwelledSincePenOffTablet_ = true;
    return {ignore ? Kind::dwellIgnore : Kind::dwell, deadline_};
}

double SPDwellDetector::dwelledTime(platform::TimePoint now) const {
    if (!detecting_) return dwellTime_;
    return dwellTime_ - (deadline_ - now);
}

void SPDwellDetector::setTabletProximity(bool entering) {
    tabletProximity_ = entering;
    if (entering) hasDwelledSincePenOffTablet_ = false;
}
