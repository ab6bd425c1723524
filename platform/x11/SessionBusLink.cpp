#include "platform/x11/SessionBusLink.h"

#include "platform/foundation/SystemLog.h"

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>

namespace platform::x11 {

namespace {

// Senders kept at most; a bus with more talkers than this only asks again.
constexpr size_t kKeptUsers = 256;

}  // namespace

std::unique_ptr<SessionBusLink> SessionBusLink::open() {
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!address) {
        SystemLog::write(SystemLog::Level::Notice, "no session bus: nothing is said to the desktop over D-Bus");
        return nullptr;
    }
    std::unique_ptr<SessionBusLink> link = open(address);
    g_free(address);
    return link;
}

std::unique_ptr<SessionBusLink> SessionBusLink::open(const std::string& address) {
    GError* error = nullptr;
    // Made with the bus thread's context as this thread's default, so that the connection's own
    // signals ("closed") are emitted on the bus thread too.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    g_main_context_pop_thread_default(context);
    if (!connection) {
        g_main_context_unref(context);
        SystemLog::write(SystemLog::Level::Notice,
                         std::string("the session bus refused the connection: ") + (error ? error->message : "?"));
        g_clear_error(&error);
        return nullptr;
    }
    // The bus going away must not end the program.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return std::unique_ptr<SessionBusLink>(new SessionBusLink(connection, context));
}

SessionBusLink::SessionBusLink(GDBusConnection* connection, GMainContext* context)
    : connection_(connection),
      uniqueName_(g_dbus_connection_get_unique_name(connection) ? g_dbus_connection_get_unique_name(connection) : ""),
      context_(context),
      loop_(g_main_loop_new(context_, FALSE)) {
    thread_ = std::thread([this] {
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        // What was queued for the loop after it stopped is let go of here, on its own thread.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_pop_thread_default(context_);
    });
}

SessionBusLink::~SessionBusLink() {
    // Quit from inside the loop: a quit before the loop has started running would be forgotten.
    g_main_context_invoke(
        context_,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        loop_);
    thread_.join();
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
}

bool SessionBusLink::isClosed() const { return g_dbus_connection_is_closed(connection_); }

void SessionBusLink::performAndWait(const std::function<void()>& work) {
    if (isCurrent()) {
        work();
        return;
    }
    struct Pending {
        const std::function<void()>* work = nullptr;
        std::mutex mutex{};
        std::condition_variable ran{};
        bool done = false;
    } pending;
    pending.work = &work;
    g_main_context_invoke(
        context_,
        [](gpointer data) -> gboolean {
            auto* waiting = static_cast<Pending*>(data);
            (*waiting->work)();
            std::lock_guard lock(waiting->mutex);
            waiting->done = true;
            waiting->ran.notify_all();
            return G_SOURCE_REMOVE;
        },
        &pending);
    std::unique_lock lock(pending.mutex);
    pending.ran.wait(lock, [&] { return pending.done; });
}

std::optional<uid_t> SessionBusLink::userOf(const std::string& busName) {
    {
        MutexLock lock(mutex_);
        if (const auto known = users_.find(busName); known != users_.end()) return known->second;
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetConnectionUnixUser",
        g_variant_new("(s)", busName.c_str()), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    g_clear_error(&error);
    if (!reply) return std::nullopt;
    guint32 user = 0;
    g_variant_get(reply, "(u)", &user);
    g_variant_unref(reply);
    MutexLock lock(mutex_);
    if (users_.size() >= kKeptUsers) users_.clear();
    users_.emplace(busName, static_cast<uid_t>(user));
    return static_cast<uid_t>(user);
}

}  // namespace platform::x11
