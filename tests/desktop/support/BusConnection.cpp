#include "tests/desktop/support/BusConnection.h"

#include <gio/gio.h>

#include <stdexcept>

namespace desktop {

void VariantRelease::operator()(GVariant* value) const { g_variant_unref(value); }

BusConnection::BusConnection(const std::string& address) {
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection_) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot connect to " + address + ": " + message);
    }
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
}

BusConnection::~BusConnection() {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
}

std::optional<Variant> BusConnection::call(const std::string& destination, const std::string& path,
                                           const char* interface, const char* method, GVariant* arguments,
                                           const char* replyType, std::chrono::milliseconds timeout) const {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(connection_, destination.c_str(), path.c_str(), interface, method, arguments,
                                    replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                    static_cast<int>(timeout.count()), nullptr, &error);
    if (!reply) {
        lastError_ = error ? error->message : "unknown error";
        g_clear_error(&error);
        return std::nullopt;
    }
    return Variant(reply);
}

std::optional<Variant> BusConnection::property(const std::string& destination, const std::string& path,
                                               const char* interface, const char* name) const {
    std::optional<Variant> reply = call(destination, path, "org.freedesktop.DBus.Properties", "Get",
                                        g_variant_new("(ss)", interface, name), "(v)");
    if (!reply) return std::nullopt;
    GVariant* inner = nullptr;
    g_variant_get(reply->get(), "(v)", &inner);
    return Variant(inner);
}

std::optional<int> BusConnection::pidOf(const std::string& busName) const {
    std::optional<Variant> reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                        "GetConnectionUnixProcessID", g_variant_new("(s)", busName.c_str()), "(u)");
    if (!reply) return std::nullopt;
    guint32 pid = 0;
    g_variant_get(reply->get(), "(u)", &pid);
    return static_cast<int>(pid);
}

}  // namespace desktop
