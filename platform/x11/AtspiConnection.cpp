#include "platform/x11/AtspiConnection.h"

#include <gio/gio.h>

#include <algorithm>

namespace platform::x11 {

namespace {

AtspiFailure failureOf(const GError* error) {
    if (!error) return AtspiFailure::Other;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return AtspiFailure::TimedOut;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED)) return AtspiFailure::Disconnected;
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
            case G_DBUS_ERROR_TIMEOUT:
            case G_DBUS_ERROR_TIMED_OUT: return AtspiFailure::TimedOut;
            case G_DBUS_ERROR_SERVICE_UNKNOWN:
            case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
            case G_DBUS_ERROR_NO_REPLY:  // the recipient left the bus without replying
            case G_DBUS_ERROR_UNKNOWN_OBJECT: return AtspiFailure::Gone;
            case G_DBUS_ERROR_UNKNOWN_METHOD:
            case G_DBUS_ERROR_UNKNOWN_INTERFACE:
            case G_DBUS_ERROR_UNKNOWN_PROPERTY:
            case G_DBUS_ERROR_INVALID_ARGS:
            case G_DBUS_ERROR_NOT_SUPPORTED: return AtspiFailure::Unsupported;
            case G_DBUS_ERROR_DISCONNECTED: return AtspiFailure::Disconnected;
            default: break;
        }
    }
    return AtspiFailure::Other;
}

int millisecondsOf(std::chrono::milliseconds timeout) {
    return static_cast<int>(std::clamp<int64_t>(timeout.count(), 1, 24 * 3600 * 1000));
}

}  // namespace

void AtspiVariantRelease::operator()(GVariant* value) const { g_variant_unref(value); }

std::unique_ptr<AtspiConnection> AtspiConnection::open(const std::string& address) {
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_clear_error(&error);
    if (!connection) return nullptr;
    // The bus going away must not end the program: it counts as losing permission.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return std::unique_ptr<AtspiConnection>(new AtspiConnection(connection));
}

std::unique_ptr<AtspiConnection> AtspiConnection::openSession() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address) return nullptr;
    std::unique_ptr<AtspiConnection> connection = open(address);
    g_free(address);
    return connection;
}

AtspiConnection::~AtspiConnection() {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
}

AtspiReply AtspiConnection::call(const std::string& destination, const std::string& path, const char* interface,
                                 const char* method, GVariant* arguments, const char* replyType,
                                 std::chrono::milliseconds timeout) const {
    GError* error = nullptr;
    GVariant* body =
        g_dbus_connection_call_sync(connection_, destination.c_str(), path.c_str(), interface, method, arguments,
                                    replyType ? G_VARIANT_TYPE(replyType) : nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                    millisecondsOf(timeout), nullptr, &error);
    AtspiReply reply;
    if (body) reply.body.reset(body);
    else reply.failure = failureOf(error);
    g_clear_error(&error);
    return reply;
}

AtspiReply AtspiConnection::property(const std::string& destination, const std::string& path, const char* interface,
                                     const char* name, std::chrono::milliseconds timeout) const {
    AtspiReply reply = call(destination, path, "org.freedesktop.DBus.Properties", "Get",
                            g_variant_new("(ss)", interface, name), "(v)", timeout);
    if (!reply.ok()) return reply;
    GVariant* inner = nullptr;
    g_variant_get(reply.body.get(), "(v)", &inner);
    reply.body.reset(inner);
    return reply;
}

std::optional<int> AtspiConnection::pidOf(const std::string& busName, std::chrono::milliseconds timeout) const {
    AtspiReply reply = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "GetConnectionUnixProcessID", g_variant_new("(s)", busName.c_str()), "(u)", timeout);
    if (!reply.ok()) return std::nullopt;
    guint32 pid = 0;
    g_variant_get(reply.body.get(), "(u)", &pid);
    return static_cast<int>(pid);
}

bool AtspiConnection::isClosed() const { return g_dbus_connection_is_closed(connection_); }

}  // namespace platform::x11
