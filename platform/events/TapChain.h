#pragma once

#include "platform/events/EventTap.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The taps of a session's event stream in the order events meet them: head-inserted taps before
// the others, the latest first. Thread-safe.
class TapChain {
public:
    void add(const std::shared_ptr<EventTap>& tap);
    void remove(EventTap& tap);
    // The first enabled tap after `after` (null: from the start) that wants the type; null when
    // none does, or when `after` has left the chain (the event goes straight on).
    std::shared_ptr<EventTap> after(const EventTap* after, EventType type) const;
    // Whether a valid default tap wants the type: one that may swallow it.
    bool mayTake(EventType type) const;
    // The session ends: every tap stops being valid without being told.
    void detachAll();

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<EventTap>> taps_;
};

}  // namespace platform
