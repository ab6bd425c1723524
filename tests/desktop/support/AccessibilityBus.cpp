#include "tests/desktop/support/AccessibilityBus.h"

#include "tests/desktop/support/BusConnection.h"

#include <gio/gio.h>

#include <stdexcept>
#include <thread>

namespace desktop {

AccessibilityBus::AccessibilityBus(const std::filesystem::path& folder, const Environment& environment,
                                   const std::string& sessionBusAddress) {
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
        .environment = environment,
        .log = folder / "at-spi-bus-launcher.log",
    });
    const BusConnection session(sessionBusAddress);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!process_->running()) throw std::runtime_error("at-spi-bus-launcher ended at its start");
        std::optional<Variant> reply =
            session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)");
        if (reply) {
            const gchar* address = nullptr;
            g_variant_get(reply->get(), "(&s)", &address);
            address_ = address;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the accessibility bus did not come up: " + session.lastError());
}

}  // namespace desktop
