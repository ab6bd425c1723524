#include "platform/events/DeliveryObservers.h"

#include "platform/foundation/ObservationRegistration.h"

#include <atomic>

namespace platform {

struct DeliveryObservers::Entry final : Observation::Registration {
    explicit Entry(EventDelivery::Observer o) : observer(std::move(o)) {}
    void invalidate() override { active.store(false); }
    bool isActive() const override { return active.load(); }
    const EventDelivery::Observer observer;
    std::atomic<bool> active{true};
};

Observation DeliveryObservers::add(EventDelivery::Observer observer) {
    auto entry = std::make_shared<Entry>(std::move(observer));
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    return Observation(std::move(entry));
}

void DeliveryObservers::notify(ProcessID receiver, const EventRef& event) {
    std::vector<std::shared_ptr<Entry>> entries;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [](const auto& e) { return !e->isActive(); });
        entries = entries_;
    }
    for (const auto& entry : entries)
        if (entry->isActive()) entry->observer(receiver, event);
}

}  // namespace platform
