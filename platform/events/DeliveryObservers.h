#pragma once

#include "platform/events/EventDelivery.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// The observers of an EventDelivery: each added one is called for every delivery until its
// Observation ends. Thread-safe; observers are called on the delivering thread with no lock held.
class DeliveryObservers {
public:
    [[nodiscard]] Observation add(EventDelivery::Observer observer);
    void notify(ProcessID receiver, const EventRef& event);

private:
    struct Entry;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
