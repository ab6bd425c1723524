#include "platform/x11/XPostedEvents.h"

#include <cmath>

namespace platform::x11 {

void XPostedEvents::record(const Posted& posted) {
    std::lock_guard lock(mutex_);
    if (count_ == kCapacity) {
        oldest_ = (oldest_ + 1) % kCapacity;
        --count_;
    }
    ring_[(oldest_ + count_) % kCapacity] = posted;
    ++count_;
}

std::optional<XPostedEvents::Posted> XPostedEvents::take(Kind kind, uint32_t detail, std::optional<Point> at,
                                                         TimePoint now) {
    std::lock_guard lock(mutex_);
    while (count_ > 0 && now - ring_[oldest_].postedAt > kEchoWithin) {
        oldest_ = (oldest_ + 1) % kCapacity;
        --count_;
    }
    for (size_t i = 0; i < count_; ++i) {
        const size_t slot = (oldest_ + i) % kCapacity;
        const Posted& candidate = ring_[slot];
        if (candidate.kind != kind || candidate.detail != detail) continue;
        if (kind == Kind::Motion && at &&
            (std::fabs(candidate.location.x - at->x) >= 1 || std::fabs(candidate.location.y - at->y) >= 1))
            continue;
        const Posted found = candidate;
        // Close the gap: the records after it move up one place.
        for (size_t j = i; j + 1 < count_; ++j) ring_[(oldest_ + j) % kCapacity] = ring_[(oldest_ + j + 1) % kCapacity];
        --count_;
        return found;
    }
    return std::nullopt;
}

size_t XPostedEvents::pending() const {
    std::lock_guard lock(mutex_);
    return count_;
}

}  // namespace platform::x11
