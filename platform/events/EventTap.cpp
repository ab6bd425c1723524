#include "platform/events/EventTap.h"

#include "platform/events/EventSystem.h"
#include "platform/foundation/time/RunLoop.h"

namespace platform {

std::shared_ptr<EventTap> EventTap::create(EventTapLocation location, EventTapPlacement placement,
                                           EventTapOptions options, EventMask mask, EventTapCallback callback) {
    EventSystem* system = EventSystem::sharedIfAny();
    if (!system || !callback || !system->canCreateTaps()) return nullptr;
    std::shared_ptr<EventTap> tap(new EventTap(*system, location, placement, options, mask, std::move(callback)));
    std::weak_ptr<EventTap> weak = tap;
    tap->source_ = std::make_shared<RunLoopSource>([weak] {
        if (auto strong = weak.lock()) strong->performPending();
    });
    system->addTap(tap);
    return tap;
}

EventTap::EventTap(EventSystem& system, EventTapLocation location, EventTapPlacement placement, EventTapOptions options,
                   EventMask mask, EventTapCallback callback)
    : location_(location),
      placement_(placement),
      options_(options),
      mask_(mask),
      callback_(std::move(callback)),
      system_(&system) {}

EventTap::~EventTap() { invalidate(); }

EventSystem* EventTap::system() const {
    std::lock_guard lock(mutex_);
    return system_;
}

void EventTap::invalidate() {
    if (!valid_.exchange(false)) return;
    EventSystem* system;
    std::deque<Pending> orphans;
    {
        std::lock_guard lock(mutex_);
        system = system_;
        system_ = nullptr;
        orphans.swap(pending_);
    }
    if (source_) source_->invalidate();
    if (!system) return;
    system->removeTap(*this);
    // What was waiting for this tap passes on as if the tap had not been there.
    for (Pending& p : orphans)
        if (p.notice == kEventNull) system->continueAfterTap(*this, p.event, p.event);
}

void EventTap::detachFromSystem() {
    valid_.store(false);
    std::lock_guard lock(mutex_);
    system_ = nullptr;
    pending_.clear();
}

void EventTap::enqueue(EventRef event) { push(Pending{std::move(event)}); }

void EventTap::push(Pending pending) {
    {
        std::lock_guard lock(mutex_);
        if (!system_) return;
        pending_.push_back(std::move(pending));
    }
    source_->signal();
}

void EventTap::performPending() {
    for (;;) {
        Pending next;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        handle(std::move(next));
    }
}

void EventTap::handle(Pending pending) {
    if (pending.notice != kEventNull) {
        callback_(EventTapProxy{this}, pending.notice, Event::make(nullptr));
        return;
    }
    EventSystem* sys = system();
    if (!sys) return;
    EventRef result = pending.event;
    if (isEnabled() && isValid()) {
        Clock& clock = Clock::current();
        const TimePoint began = clock.now();
        EventRef returned = callback_(EventTapProxy{this}, pending.event->type(), pending.event);
        if (options_ == EventTapOptions::Default) result = std::move(returned);
        if (clock.now() - began > kCallbackTimeout) {
            setEnabled(false);
            push(Pending{nullptr, kEventTapDisabledByTimeout});
        }
    }
    sys->continueAfterTap(*this, pending.event, std::move(result));
}

}  // namespace platform
