#pragma once

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Mutex.h"

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

typedef struct _GVariant GVariant;

namespace platform::x11 {

class SessionBusLink;

// Notifications between applications as signals on the session bus. A notification's name is
// the signal's interface and member ("com.quillfern.common.PopupWillAppear": interface
// "com.quillfern.common", member "PopupWillAppear", path "/com/quillfern/common"); its one
// argument is the object (the poster's bundle identifier), a string; the user info stays in this
// process. A post reaches this process's observers on the main run loop at once, and the other
// applications through the bus. Only names this process observes are listened for, and a signal
// counts only when it has exactly that one string argument (at most kLongestObject bytes) and
// comes from another connection of this user (the bus vouches for the sender's user): another
// user's process on the bus can make it do nothing. Without a bus, or once it is gone, posts
// reach this process only.
class SessionBusNotifications final : public DistributedNotificationCenter::Bus {
public:
    static constexpr size_t kLongestObject = 255;

    struct Signal {
        std::string path;
        std::string interface;
        std::string member;
    };
    // The signal that carries a notification of that name; nothing where D-Bus's naming rules
    // cannot carry it (such a notification stays in this process).
    static std::optional<Signal> signalFor(std::string_view name);

    // `bus` may be null; it outlives this object.
    SessionBusNotifications(SessionBusLink* bus, uid_t user);
    ~SessionBusNotifications() override;
    SessionBusNotifications(const SessionBusNotifications&) = delete;
    SessionBusNotifications& operator=(const SessionBusNotifications&) = delete;

    void post(const Notification& notification) override;
    void listen(const std::string& name) override;

private:
    struct Subscription;
    void received(const std::string& name, const char* sender, GVariant* parameters);

    SessionBusLink* bus_;
    const uid_t user_;
    Mutex mutex_;
    // The bus's subscription of each name listened for.
    std::map<std::string, unsigned, std::less<>> subscriptions_ GUARDED_BY(mutex_);
};

}  // namespace platform::x11
