#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Mutex.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::sim {

// The session's bus for notifications between applications. Every notification posted, by the
// program or by a simulated application, is recorded and then delivered to the program's
// observers on its main run loop, as the desktop delivers them to a listening application.
class SimDistributedNotifications final : public DistributedNotificationCenter::Bus {
public:
    static constexpr size_t kKept = 256;
    void post(const Notification& notification) override;
    // What a simulated application posts, naming itself by its bundle identifier.
    void postFromApplication(std::string bundleIdentifier, std::string name, Value userInfo = {});

    // The newest kKept notifications posted, oldest first.
    std::vector<Notification> posted() const;

private:
    mutable Mutex mutex_;
    BoundedHistory<Notification> posted_ GUARDED_BY(mutex_){kKept};
};

}  // namespace platform::sim
