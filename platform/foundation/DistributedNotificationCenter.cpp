#include "platform/foundation/DistributedNotificationCenter.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<DistributedNotificationCenter::Bus*> installedBus{nullptr};

}  // namespace

void DistributedNotificationCenter::setBus(Bus* bus) { installedBus.store(bus); }

Observation DistributedNotificationCenter::addObserver(NotificationCenter::Filter filter,
                                                       NotificationCenter::Handler handler) {
    return NotificationCenter::distributedCenter().addObserver(std::move(filter), std::move(handler));
}

void DistributedNotificationCenter::postNotification(const Notification& notification) {
    if (Bus* bus = installedBus.load()) {
        bus->post(notification);
        return;
    }
    deliver(notification);
}

void DistributedNotificationCenter::deliver(const Notification& notification) {
    NotificationCenter::distributedCenter().postNotification(notification);
}

}  // namespace platform
