#include "tests/desktop/support/AccessibilityBus.h"

#include "tests/desktop/support/Eventually.h"

#include <gio/gio.h>

#include <stdexcept>

using platform::x11::AtspiReply;

namespace desktop {

namespace {

constexpr const char* kLauncher = "org.a11y.Bus";
constexpr const char* kLauncherPath = "/org/a11y/bus";
constexpr std::chrono::milliseconds kTimeout{5000};

}  // namespace

AccessibilityBus::AccessibilityBus(const std::filesystem::path& folder, const Environment& environment,
                                   const std::string& sessionBusAddress, bool enabled)
    : session_(platform::x11::AtspiConnection::open(sessionBusAddress)) {
    if (!session_) throw std::runtime_error("cannot connect to the session bus at " + sessionBusAddress);
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
        .environment = environment,
        .log = folder / "at-spi-bus-launcher.log",
    });
    const bool up = eventually(
        [&] {
            if (!process_->running()) throw std::runtime_error("at-spi-bus-launcher ended at its start");
            AtspiReply reply =
                session_->call(kLauncher, kLauncherPath, kLauncher, "GetAddress", nullptr, "(s)", kTimeout);
            if (!reply.ok()) return false;
            const gchar* address = nullptr;
            g_variant_get(reply.body.get(), "(&s)", &address);
            address_ = address;
            return true;
        },
        std::chrono::seconds(30));
    if (!up) throw std::runtime_error("the accessibility bus did not come up");
    setEnabled(enabled);
}

bool AccessibilityBus::isEnabled() const {
    AtspiReply reply = session_->property(kLauncher, kLauncherPath, "org.a11y.Status", "IsEnabled", kTimeout);
    return reply.ok() && g_variant_get_boolean(reply.body.get());
}

void AccessibilityBus::setEnabled(bool enabled) const {
    AtspiReply reply = session_->call(
        kLauncher, kLauncherPath, "org.freedesktop.DBus.Properties", "Set",
        g_variant_new("(ssv)", "org.a11y.Status", "IsEnabled", g_variant_new_boolean(enabled)), nullptr, kTimeout);
    if (!reply.ok()) throw std::runtime_error("the accessibility bus's launcher did not take IsEnabled");
}

}  // namespace desktop
