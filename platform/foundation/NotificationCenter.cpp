#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/NotificationListeners.h"
#include "platform/foundation/ObservationRegistration.h"
#include "platform/foundation/SessionState.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

namespace {

const SessionState::Registration endsWithTheSession{SessionStage::platform, [] { NotificationCenter::resetShared(); }};

bool matches(const NotificationCenter::Filter& filter, const Notification& notification) {
    return (filter.name.empty() || filter.name == notification.name) &&
           (!filter.sender || filter.sender == notification.sender) &&
           (!filter.object || *filter.object == notification.object);
}

}  // namespace

// The observers of a centre, shared with their tokens and with deliveries in progress so that
// either may outlive the centre.
class NotificationCenter::State {
public:
    class Entry final : public Observation::Registration {
    public:
        Entry(std::weak_ptr<State> state, Filter filter, Handler handler)
            : state_(std::move(state)), filter_(std::move(filter)), handler_(std::move(handler)) {}

        const Filter& filter() const { return filter_; }

        void deliver(const Notification& notification) const {
            if (isActive() && matches(filter_, notification)) handler_(notification);
        }
        void invalidate() override {
            if (!active_.exchange(false, std::memory_order_acq_rel)) return;
            if (auto state = state_.lock()) state->remove(this);
        }
        void deactivate() { active_.store(false, std::memory_order_release); }
        bool isActive() const override { return active_.load(std::memory_order_acquire); }

    private:
        const std::weak_ptr<State> state_;
        const Filter filter_;
        const Handler handler_;
        std::atomic<bool> active_{true};
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    void add(std::shared_ptr<Entry> entry) {
        std::lock_guard lock(mutex_);
        listeners_.count(entry->filter(), +1);
        auto next = std::make_shared<Entries>(*entries_);
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }

    void remove(const Entry* entry) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<Entries>();
        std::copy_if(entries_->begin(), entries_->end(), std::back_inserter(*next),
                     [&](const auto& each) { return each.get() != entry; });
        // Counted once: everything ended them all meanwhile.
        if (next->size() != entries_->size()) listeners_.count(entry->filter(), -1);
        entries_ = std::move(next);
    }

    void removeAll() {
        std::shared_ptr<const Entries> entries;
        {
            std::lock_guard lock(mutex_);
            entries = std::exchange(entries_, std::make_shared<const Entries>());
            for (const auto& entry : *entries) listeners_.count(entry->filter(), -1);
        }
        for (const auto& entry : *entries) entry->deactivate();
    }

    bool mayBeHeard(std::string_view name, const void* sender) const { return listeners_.mayHear(name, sender); }

    // The caller holds a reference to this state for the duration.
    void post(const Notification& notification) {
        std::shared_ptr<const Entries> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        // Ended observers are skipped; destroying the centre ends them all.
        for (const auto& entry : *snapshot) entry->deliver(notification);
    }

private:
    std::mutex mutex_;
    NotificationListeners listeners_;  // changed under mutex_, read without it
    std::shared_ptr<const Entries> entries_ = std::make_shared<const Entries>();
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter() { state_->removeAll(); }

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter& NotificationCenter::distributedCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::resetShared() {
    defaultCenter().removeAllObservers();
    distributedCenter().removeAllObservers();
}

Observation NotificationCenter::addObserver(std::string name, const void* sender, Handler handler) {
    return addObserver(Filter{std::move(name), sender, std::nullopt}, std::move(handler));
}

Observation NotificationCenter::addObserver(Filter filter, Handler handler) {
    if (!handler) throw std::invalid_argument("addObserver: no handler");
    auto entry = std::make_shared<State::Entry>(state_, std::move(filter), std::move(handler));
    state_->add(entry);
    return Observation(std::move(entry));
}

void NotificationCenter::post(std::string_view name, const void* sender, Value userInfo) {
    // A notification nobody listens for is not built: a window that follows the pointer posts one
    // a move.
    if (!state_->mayBeHeard(name, sender)) return;
    const std::shared_ptr<State> state = state_;  // a handler may destroy the centre
    state->post(Notification{std::string(name), sender, {}, std::move(userInfo)});
}

void NotificationCenter::postNotification(const Notification& notification) {
    if (!state_->mayBeHeard(notification.name, notification.sender)) return;
    const std::shared_ptr<State> state = state_;  // a handler may destroy the centre
    state->post(notification);
}

void NotificationCenter::removeAllObservers() { state_->removeAll(); }

}  // namespace platform
