#include "platform/x11/SessionBusNotifications.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/x11/SessionBusLink.h"

#include <gio/gio.h>

#include <algorithm>

namespace platform::x11 {

struct SessionBusNotifications::Subscription {
    SessionBusNotifications* owner;
    std::string name;
};

std::optional<SessionBusNotifications::Signal> SessionBusNotifications::signalFor(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    Signal signal{"", std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
    if (!g_dbus_is_interface_name(signal.interface.c_str()) || !g_dbus_is_member_name(signal.member.c_str()))
        return std::nullopt;
    signal.path = "/" + signal.interface;
    std::replace(signal.path.begin(), signal.path.end(), '.', '/');
    if (!g_variant_is_object_path(signal.path.c_str())) return std::nullopt;
    return signal;
}

SessionBusNotifications::SessionBusNotifications(SessionBusLink* bus, uid_t user) : bus_(bus), user_(user) {}

SessionBusNotifications::~SessionBusNotifications() {
    if (!bus_) return;
    // On the bus thread, so that no handler runs after this.
    bus_->performAndWait([this] {
        MutexLock lock(mutex_);
        for (const auto& [name, id] : subscriptions_) g_dbus_connection_signal_unsubscribe(bus_->connection(), id);
        subscriptions_.clear();
    });
}

void SessionBusNotifications::post(const Notification& notification) {
    dispatch::asyncMain([notification] { DistributedNotificationCenter::deliver(notification); });
    if (!bus_ || bus_->isClosed()) return;
    const std::optional<Signal> signal = signalFor(notification.name);
    if (!signal) return;
    GError* error = nullptr;
    if (!g_dbus_connection_emit_signal(bus_->connection(), nullptr, signal->path.c_str(), signal->interface.c_str(),
                                       signal->member.c_str(), g_variant_new("(s)", notification.object.c_str()),
                                       &error))
        SystemLog::write(SystemLog::Level::Warning, "\"" + notification.name + "\" not sent on the session bus: " +
                                                        (error ? error->message : "?"));
    g_clear_error(&error);
}

void SessionBusNotifications::listen(const std::string& name) {
    if (!bus_) return;
    const std::optional<Signal> signal = signalFor(name);
    if (!signal) return;
    {
        MutexLock lock(mutex_);
        if (subscriptions_.count(name)) return;
    }
    // Subscribed on the bus thread, whose loop then runs the handler.
    bus_->performAndWait([&] {
        MutexLock lock(mutex_);
        if (subscriptions_.count(name)) return;
        const unsigned id = g_dbus_connection_signal_subscribe(
            bus_->connection(), nullptr, signal->interface.c_str(), signal->member.c_str(), nullptr, nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar*, GVariant* parameters,
               gpointer data) {
                const auto* subscription = static_cast<const Subscription*>(data);
                subscription->owner->received(subscription->name, sender, parameters);
            },
            new Subscription{this, name}, [](gpointer data) { delete static_cast<Subscription*>(data); });
        subscriptions_.emplace(name, id);
    });
}

void SessionBusNotifications::received(const std::string& name, const char* sender, GVariant* parameters) {
    // This process's own posts reached its observers already.
    if (!sender || sender == bus_->uniqueName()) return;
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(s)"))) return;
    const char* object = nullptr;
    g_variant_get(parameters, "(&s)", &object);
    if (std::string_view(object).size() > kLongestObject) return;
    const std::optional<uid_t> user = bus_->userOf(sender);
    if (!user || *user != user_) return;
    dispatch::asyncMain([notification = Notification{.name = name, .object = object}] {
        DistributedNotificationCenter::deliver(notification);
    });
}

}  // namespace platform::x11
