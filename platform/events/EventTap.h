#pragma once

#include "platform/events/Event.h"
#include "platform/events/EventTypes.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class EventSystem;
class EventTap;
class RunLoopSource;

// Handed to a tap's callback: events posted through it enter the session just after that tap.
struct EventTapProxy {
    EventTap* tap = nullptr;
};

// The callback sees each event of its mask (and the tap notices, whatever the mask). A default
// tap returns the event to pass on (changed or not) or nullptr to swallow it; a listen-only
// tap's result is ignored.
using EventTapCallback = std::function<EventRef(EventTapProxy, EventType, const EventRef&)>;

// A tap on the session's event stream. Events reach it through its run-loop source, which the
// owner adds to a run loop; the callback runs there. A callback that runs longer than
// kCallbackTimeout (on the clock) gets the tap disabled, and the callback is then sent a
// kEventTapDisabledByTimeout notice; while disabled, events pass the tap unseen.
class EventTap : public std::enable_shared_from_this<EventTap> {
public:
    static constexpr TimeInterval kCallbackTimeout = 1.0;

    // nullptr when the session refuses (the program is not trusted with the user's input).
    static std::shared_ptr<EventTap> create(EventTapLocation location, EventTapPlacement placement,
                                            EventTapOptions options, EventMask mask, EventTapCallback callback);
    ~EventTap();
    EventTap(const EventTap&) = delete;
    EventTap& operator=(const EventTap&) = delete;

    void setEnabled(bool enabled) { enabled_.store(enabled); }
    bool isEnabled() const { return enabled_.load(); }
    // Removes the tap from the session for good; events waiting for it pass on unseen.
    void invalidate();
    bool isValid() const { return valid_.load(); }
    const std::shared_ptr<RunLoopSource>& runLoopSource() const { return source_; }

    EventTapLocation location() const { return location_; }
    EventTapPlacement placement() const { return placement_; }
    EventTapOptions options() const { return options_; }
    bool wants(EventType type) const { return (mask_ & eventMaskBit(type)) != 0; }

    // The session hands the tap an event; thread-safe. The tap's source performs it.
    void enqueue(EventRef event);
    // The session is going away: the tap stops being valid without telling it.
    void detachFromSystem();

private:
    struct Pending {
        EventRef event;
        EventType notice = kEventNull;  // non-null: a notice about the tap, not an event
    };

    EventTap(EventSystem& system, EventTapLocation location, EventTapPlacement placement, EventTapOptions options,
             EventMask mask, EventTapCallback callback);
    void push(Pending pending);
    void performPending();
    void handle(Pending pending);
    EventSystem* system() const;

    EventTapLocation location_;
    EventTapPlacement placement_;
    EventTapOptions options_;
    EventMask mask_;
    EventTapCallback callback_;
    std::shared_ptr<RunLoopSource> source_;
    std::atomic<bool> enabled_{true};
    std::atomic<bool> valid_{true};

    mutable std::mutex mutex_;
    EventSystem* system_;
    std::deque<Pending> pending_;
};

}  // namespace platform
