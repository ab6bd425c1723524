#pragma once

#include "platform/foundation/Notification.h"
#include "platform/foundation/Observable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Delivers posted notifications to the observers whose filter matches, synchronously on the
// posting thread, in the order the observers were added. Registration is thread-safe; no lock is
// held while handlers run. A handler may add or end observers (a notification goes to those that
// existed when it was posted, less those ended meanwhile) and may destroy the centre (delivery
// stops). Tokens are safe whichever of token and centre goes first.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    // What an observer listens for; an empty or absent field matches anything.
    struct Filter {
        std::string name{};
        const void* sender = nullptr;
        std::optional<std::string> object{};
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process's centre.
    static NotificationCenter& defaultCenter();
    // This process's observers of notifications between the applications of the session;
    // DistributedNotificationCenter posts through the session to them and to the other
    // applications. Observers filter by `object` (a bundle identifier) rather than by sender.
    static NotificationCenter& distributedCenter();
    // Ends every observer of both shared centres; a session does so when it ends.
    static void resetShared();

    // `sender` nullptr listens to every sender; an empty name to every notification.
    [[nodiscard]] Observation addObserver(std::string name, const void* sender, Handler handler);
    [[nodiscard]] Observation addObserver(Filter filter, Handler handler);

    // Posting a notification no observer's filter could match builds nothing and takes no lock.
    void post(std::string_view name, const void* sender = nullptr, Value userInfo = {});
    void postNotification(const Notification& notification);

    void removeAllObservers();

private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
