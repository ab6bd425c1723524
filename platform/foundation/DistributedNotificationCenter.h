#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceSlot.h"

namespace platform {

// Notifications between the applications of the session. A post goes to the bus in force (the
// session's), which hands it to every application that listens, this one included; this
// process's observers hear it on the main thread, as the desktop delivers them. Without a bus
// the post reaches only this process's observers, at once. Observers filter by `object`, the
// posting application's bundle identifier.
class DistributedNotificationCenter {
public:
    // What carries the notifications between applications.
    class Bus {
    public:
        virtual ~Bus() = default;
        virtual void post(const Notification& notification) = 0;
        // This process observes notifications of that name from now on: a bus that carries
        // only what is listened for starts carrying it. Never empty.
        virtual void listen(const std::string& name) { (void)name; }

        // The bus in force, if any: where the session installs its own, through a
        // ServiceInstallation.
        static ServiceSlot<Bus>& slot();
    };

    [[nodiscard]] static Observation addObserver(NotificationCenter::Filter filter,
                                                 NotificationCenter::Handler handler);
    static void postNotification(const Notification& notification);
    // The bus's own: a notification arriving at this process, handed to its observers now.
    static void deliver(const Notification& notification);
};

}  // namespace platform
