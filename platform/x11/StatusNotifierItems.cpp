#include "platform/x11/StatusNotifierItems.h"

#include "platform/events/Event.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StatusItem.h"
#include "platform/x11/SessionBusLink.h"
#include "platform/x11/StatusItemRemote.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cmath>

namespace platform::x11 {

namespace {

constexpr const char* kInterfaceName = "org.kde.StatusNotifierItem";

constexpr const char* kInterfaceXml = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewIcon"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

}  // namespace

// One item on the bus. Its fields for the host are read on the bus thread.
struct StatusNotifierItems::Published {
    StatusNotifierItems* owner = nullptr;
    std::weak_ptr<StatusItem> item;
    std::string busName;  // the first item's; the others are registered by their paths
    std::string path;
    bool ownsName = false;
    unsigned registration = 0;
    Mutex mutex;
    bool active GUARDED_BY(mutex) = true;
    int width GUARDED_BY(mutex) = 0;
    int height GUARDED_BY(mutex) = 0;
    std::vector<uint8_t> icon GUARDED_BY(mutex);
};

namespace {

GVariant* propertyOf(const StatusNotifierItems::Published& published, const std::string& id, const std::string& title,
                     const char* name) {
    auto& item = const_cast<StatusNotifierItems::Published&>(published);
    MutexLock lock(item.mutex);
    const std::string_view property = name;
    if (property == "Category") return g_variant_new_string("ApplicationStatus");
    if (property == "Id") return g_variant_new_string(id.c_str());
    if (property == "Title") return g_variant_new_string(title.c_str());
    if (property == "Status") return g_variant_new_string(item.active ? "Active" : "Passive");
    if (property == "IconName") return g_variant_new_string("");
    if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (property == "IconPixmap") {
        GVariantBuilder pixmaps;
        g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
        if (!item.icon.empty())
            g_variant_builder_add(
                &pixmaps, "(ii@ay)", item.width, item.height,
                g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, item.icon.data(), item.icon.size(), 1));
        return g_variant_builder_end(&pixmaps);
    }
    return nullptr;
}

// A call to the bus itself; whether it answered.
bool busNameCall(SessionBusLink& bus, const char* method, GVariant* arguments) {
    GVariant* reply = g_dbus_connection_call_sync(bus.connection(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, arguments, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace

bool StatusNotifierItems::hostIsRegistered(SessionBusLink& bus) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus.connection(), kWatcher, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcher, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, &error);
    g_clear_error(&error);
    if (!reply) return false;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    const bool registered = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(reply);
    return registered;
}

std::vector<uint8_t> StatusNotifierItems::iconBytes(const Bitmap& picture) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(picture.width() * picture.height() * 4));
    const auto channel = [](double value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
    };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Color colour = picture.colorAt(x, y);
            bytes.insert(bytes.end(),
                         {channel(colour.alpha), channel(colour.red), channel(colour.green), channel(colour.blue)});
        }
    return bytes;
}

StatusNotifierItems::StatusNotifierItems(SessionBusLink& bus, StatusItemHost& fallback, std::string id,
                                         std::string title)
    : bus_(bus),
      id_(std::move(id)),
      title_(std::move(title)),
      interface_(g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr)),
      fallback_(fallback),
      token_(std::make_shared<StatusNotifierItems*>(this)) {
    using Token = std::weak_ptr<StatusNotifierItems*>;
    bus_.performAndWait([this] {
        watcherSubscription_ = g_dbus_connection_signal_subscribe(
            bus_.connection(), "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
            "/org/freedesktop/DBus", kWatcher, G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
               gpointer data) {
                const gchar* newOwner = "";
                if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)")))
                    g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
                if (*newOwner == '\0') hostLeft(*static_cast<Token*>(data));
            },
            new Token(token_), [](gpointer data) { delete static_cast<Token*>(data); });
        closedHandler_ = g_signal_connect_data(
            bus_.connection(), "closed", G_CALLBACK(+[](GDBusConnection*, gboolean, GError*, gpointer data) {
                hostLeft(*static_cast<Token*>(data));
            }),
            new Token(token_), [](gpointer data, GClosure*) { delete static_cast<Token*>(data); }, GConnectFlags{});
    });
}

StatusNotifierItems::~StatusNotifierItems() {
    bus_.performAndWait([this] {
        g_dbus_connection_signal_unsubscribe(bus_.connection(), watcherSubscription_);
        g_signal_handler_disconnect(bus_.connection(), closedHandler_);
    });
    token_.reset();
    for (auto& [item, published] : published_) unpublish(*published);
    published_.clear();
    g_dbus_node_info_unref(interface_);
}

void StatusNotifierItems::hostLeft(const std::weak_ptr<StatusNotifierItems*>& token) {
    dispatch::asyncMain([token] {
        if (const std::shared_ptr<StatusNotifierItems*> items = token.lock()) (*items)->fallBack();
    });
}

void StatusNotifierItems::fallBack() {
    platform::assertMainThread();
    std::vector<std::weak_ptr<StatusItem>> items;
    for (const auto& [key, published] : published_) items.push_back(published->item);
    if (fallback_.tookOver()) return;
    for (auto& [key, published] : published_)
        if (!bus_.isClosed()) unpublish(*published);
    published_.clear();
    fallback_.takeOver(items, "the status notifier host went away");
}

std::unique_ptr<StatusNotifierItems::Published> StatusNotifierItems::publish(StatusItem& item) {
    auto published = std::make_unique<Published>();
    published->owner = this;
    published->item = item.weak_from_this();
    // An item that comes back after the icon was hidden is the first again.
    const int number = published_.empty() ? 1 : nextNumber_++;
    // One connection has one object per path: only the first item has the path hosts expect at
    // a name of its own.
    published->path = number == 1 ? kObjectPath : std::string(kObjectPath) + "/" + std::to_string(number);
    if (number == 1) published->busName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    static const GDBusInterfaceVTable vtable = {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant*,
           GDBusMethodInvocation* invocation, gpointer data) {
            const auto* shown = static_cast<const Published*>(data);
            const std::string_view name = method;
            if (name == "Activate" || name == "ContextMenu")
                dispatch::asyncMain([item = shown->item] { StatusItemRemote::press(item); });
            g_dbus_method_invocation_return_value(invocation, nullptr);
        },
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
           gpointer data) -> GVariant* {
            const auto* shown = static_cast<const Published*>(data);
            return propertyOf(*shown, shown->owner->id_, shown->owner->title_, property);
        },
        nullptr,
        {}};
    Published* raw = published.get();
    bus_.performAndWait([&] {
        GError* error = nullptr;
        raw->registration = g_dbus_connection_register_object(bus_.connection(), raw->path.c_str(),
                                                              interface_->interfaces[0], &vtable, raw, nullptr, &error);
        g_clear_error(&error);
    });
    if (!raw->busName.empty())
        raw->ownsName = busNameCall(bus_, "RequestName", g_variant_new("(su)", raw->busName.c_str(), 4u));
    // Registered once its name is its own: the watcher asks it at once.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus_.connection(), kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierItem",
        g_variant_new("(s)", (raw->busName.empty() ? raw->path : raw->busName).c_str()), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, &error);
    if (reply) g_variant_unref(reply);
    else
        SystemLog::write(SystemLog::Level::Warning, std::string("the status notifier watcher refused the item: ") +
                                                        (error ? error->message : "?"));
    g_clear_error(&error);
    return published;
}

void StatusNotifierItems::unpublish(Published& published) {
    bus_.performAndWait([&] {
        if (published.registration) g_dbus_connection_unregister_object(bus_.connection(), published.registration);
        published.registration = 0;
    });
    if (published.ownsName) busNameCall(bus_, "ReleaseName", g_variant_new("(s)", published.busName.c_str()));
    published.ownsName = false;
}

void StatusNotifierItems::itemNeedsDisplay(StatusItem& item) {
    platform::assertMainThread();
    if (fallback_.tookOver()) {
        fallback_.host().itemNeedsDisplay(item);
        return;
    }
    const Rect frame = item.frame();
    const bool first = !published_.count(&item);
    // Not registered before it has a place in the bar: the panel would show it passive first.
    if (first && frame.isEmpty()) return;
    const Bitmap picture = StatusItemRemote::picture(item);
    if (first) {
        std::unique_ptr<Published> made = publish(item);
        published_[&item] = std::move(made);
    }
    Published* published = published_[&item].get();
    bool newIcon = false, newStatus = false;
    {
        MutexLock lock(published->mutex);
        std::vector<uint8_t> icon = iconBytes(picture);
        newIcon = icon != published->icon;
        published->icon = std::move(icon);
        published->width = picture.width();
        published->height = picture.height();
        newStatus = published->active != !frame.isEmpty();
        published->active = !frame.isEmpty();
    }
    if (first) return;
    if (newIcon)
        g_dbus_connection_emit_signal(bus_.connection(), nullptr, published->path.c_str(), kInterfaceName, "NewIcon",
                                      nullptr, nullptr);
    if (newStatus)
        g_dbus_connection_emit_signal(bus_.connection(), nullptr, published->path.c_str(), kInterfaceName, "NewStatus",
                                      g_variant_new("(s)", frame.isEmpty() ? "Passive" : "Active"), nullptr);
}

void StatusNotifierItems::itemDidLeave(const StatusItem& item) {
    platform::assertMainThread();
    if (fallback_.tookOver()) {
        fallback_.host().itemDidLeave(item);
        return;
    }
    const auto it = published_.find(&item);
    if (it == published_.end()) return;
    unpublish(*it->second);
    published_.erase(it);
}

}  // namespace platform::x11
