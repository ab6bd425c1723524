#include "platform/foundation/DistributedNotificationCenter.h"

namespace platform {

namespace {

ServiceSlot<DistributedNotificationCenter::Bus> installedBus{"the notification bus"};

}  // namespace

ServiceSlot<DistributedNotificationCenter::Bus>& DistributedNotificationCenter::Bus::slot() { return installedBus; }

Observation DistributedNotificationCenter::addObserver(NotificationCenter::Filter filter,
                                                       NotificationCenter::Handler handler) {
    if (Bus* bus = installedBus.get(); bus && !filter.name.empty()) bus->listen(filter.name);
    return NotificationCenter::distributedCenter().addObserver(std::move(filter), std::move(handler));
}

void DistributedNotificationCenter::postNotification(const Notification& notification) {
    if (Bus* bus = installedBus.get()) {
        bus->post(notification);
        return;
    }
    deliver(notification);
}

void DistributedNotificationCenter::deliver(const Notification& notification) {
    NotificationCenter::distributedCenter().postNotification(notification);
}

}  // namespace platform
