#include "platform/sim/SimDistributedNotifications.h"

#include "platform/foundation/time/Dispatch.h"

namespace platform::sim {

void SimDistributedNotifications::post(const Notification& notification) {
    {
        MutexLock lock(mutex_);
        posted_.add(notification);
    }
    dispatch::asyncMain([notification] { DistributedNotificationCenter::deliver(notification); });
}

void SimDistributedNotifications::postFromApplication(std::string bundleIdentifier, std::string name, Value userInfo) {
    post({.name = std::move(name), .object = std::move(bundleIdentifier), .userInfo = std::move(userInfo)});
}

std::vector<Notification> SimDistributedNotifications::posted() const {
    MutexLock lock(mutex_);
    return posted_.records();
}

}  // namespace platform::sim
