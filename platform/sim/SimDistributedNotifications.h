#pragma once

#include "platform/foundation/DistributedNotificationCenter.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform::sim {

// The session's bus for notifications between applications. Every notification posted, by the
// program or by a simulated application, is recorded and then delivered to the program's
// observers on its main run loop, as the desktop delivers them to a listening application.
class SimDistributedNotifications final : public DistributedNotificationCenter::Bus {
public:
    void post(const Notification& notification) override;
    // What a simulated application posts, naming itself by its bundle identifier.
    void postFromApplication(std::string bundleIdentifier, std::string name, Value userInfo = {});

    // Every notification posted so far, oldest first.
    std::vector<Notification> posted() const;

private:
    mutable std::mutex mutex_;
    std::vector<Notification> posted_;
};

}  // namespace platform::sim
