#include "platform/x11/AtspiBusLink.h"

#include <gio/gio.h>

#include <cstdlib>

namespace platform::x11 {

namespace {

constexpr const char* kLauncher = "org.a11y.Bus";
constexpr const char* kLauncherPath = "/org/a11y/bus";

bool isEnabled(const AtspiConnection& session) {
    AtspiReply reply =
        session.property(kLauncher, kLauncherPath, "org.a11y.Status", "IsEnabled", AtspiBusLink::kStatusTimeout);
    return reply.ok() && g_variant_is_of_type(reply.body.get(), G_VARIANT_TYPE_BOOLEAN) &&
           g_variant_get_boolean(reply.body.get());
}

void enable(const AtspiConnection& session) {
    session.call(kLauncher, kLauncherPath, "org.freedesktop.DBus.Properties", "Set",
                 g_variant_new("(ssv)", "org.a11y.Status", "IsEnabled", g_variant_new_boolean(TRUE)), nullptr,
                 AtspiBusLink::kStatusTimeout);
}

bool registryAnswers(const AtspiConnection& bus) {
    return bus
        .property("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible",
                  "ChildCount", AtspiBusLink::kStatusTimeout)
        .ok();
}

}  // namespace

std::shared_ptr<const AtspiConnection> AtspiBusLink::bus() const {
    MutexLock lock(mutex_);
    if (!trusted_ || !bus_ || bus_->isClosed()) return nullptr;
    return bus_;
}

std::shared_ptr<const AtspiConnection> AtspiBusLink::session() {
    {
        MutexLock lock(mutex_);
        if (session_ && !session_->isClosed()) return session_;
    }
    std::shared_ptr<const AtspiConnection> opened = AtspiConnection::openSession();
    MutexLock lock(mutex_);
    session_ = opened;
    return opened;
}

std::shared_ptr<const AtspiConnection> AtspiBusLink::accessibilityBus(const AtspiConnection& session) {
    {
        MutexLock lock(mutex_);
        if (bus_ && !bus_->isClosed()) return bus_;
    }
    std::string address;
    if (const char* given = std::getenv("AT_SPI_BUS_ADDRESS"); given && *given) {
        address = given;
    } else {
        AtspiReply reply =
            session.call(kLauncher, kLauncherPath, kLauncher, "GetAddress", nullptr, "(s)", kStatusTimeout);
        if (!reply.ok()) return nullptr;
        const gchar* text = nullptr;
        g_variant_get(reply.body.get(), "(&s)", &text);
        address = text;
    }
    std::shared_ptr<const AtspiConnection> opened = AtspiConnection::open(address);
    MutexLock lock(mutex_);
    bus_ = opened;
    return opened;
}

bool AtspiBusLink::refresh(bool prompt) {
    std::shared_ptr<const AtspiConnection> sessionBus = session();
    bool enabled = sessionBus && isEnabled(*sessionBus);
    if (sessionBus && !enabled && prompt) {
        enable(*sessionBus);  // the launcher starts its bus if it must; nobody waits for a user
        enabled = isEnabled(*sessionBus);
    }
    std::shared_ptr<const AtspiConnection> accessibility = enabled ? accessibilityBus(*sessionBus) : nullptr;
    const bool trusted = accessibility && registryAnswers(*accessibility);
    MutexLock lock(mutex_);
    trusted_ = trusted;
    return trusted;
}

}  // namespace platform::x11
