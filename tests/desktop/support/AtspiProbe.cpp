#include "tests/desktop/support/AtspiProbe.h"

#include "tests/desktop/support/Eventually.h"

#include <gio/gio.h>

#include <stdexcept>

using platform::x11::AtspiConnection;
using platform::x11::AtspiReply;
using platform::x11::AtspiVariant;

namespace desktop {

namespace {

constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";

thread_local platform::x11::AtspiFailure lastFailureOfThread = platform::x11::AtspiFailure::None;

AtspiReply noted(AtspiReply reply) {
    lastFailureOfThread = reply.failure;
    return reply;
}

std::string firstString(const AtspiReply& reply) {
    const gchar* text = nullptr;
    g_variant_get(reply.body.get(), "(&s)", &text);
    return text;
}

}  // namespace

AtspiProbe::AtspiProbe(const std::string& accessibilityBusAddress)
    : bus_(AtspiConnection::open(accessibilityBusAddress)) {
    if (!bus_) throw std::runtime_error("cannot connect to the accessibility bus at " + accessibilityBusAddress);
}

AtspiReply AtspiProbe::call(const AtspiNode& node, const char* interface, const char* method, GVariant* arguments,
                            const char* replyType) const {
    return noted(bus_->call(node.bus, node.path, interface, method, arguments, replyType, kTimeout));
}

AtspiReply AtspiProbe::property(const AtspiNode& node, const char* interface, const char* name) const {
    return noted(bus_->property(node.bus, node.path, interface, name, kTimeout));
}

const char* AtspiProbe::lastFailure() {
    switch (lastFailureOfThread) {
        case platform::x11::AtspiFailure::None: return "none";
        case platform::x11::AtspiFailure::TimedOut: return "timed out";
        case platform::x11::AtspiFailure::Gone: return "gone (the application left the bus, or the object its tree)";
        case platform::x11::AtspiFailure::Unsupported: return "unsupported";
        case platform::x11::AtspiFailure::Disconnected: return "the bus is gone";
        case platform::x11::AtspiFailure::Other: break;
    }
    return "another failure";
}

std::vector<AtspiNode> AtspiProbe::applications() const { return children({kRegistry, kRootPath}); }

std::optional<AtspiNode> AtspiProbe::applicationOf(int pid) const {
    for (const AtspiNode& application : applications())
        if (this->pid(application) == pid) return application;
    return std::nullopt;
}

std::optional<AtspiNode> AtspiProbe::waitForApplication(int pid, std::chrono::milliseconds timeout) const {
    std::optional<AtspiNode> found;
    const bool shown = eventually(
        [&] {
            found = applicationOf(pid);
            if (!found) return false;
            for (const AtspiNode& window : children(*found))
                if (has(window, ATSPI_STATE_SHOWING)) return true;
            return false;
        },
        timeout, std::chrono::milliseconds(50));
    return shown ? found : std::nullopt;
}

std::optional<int> AtspiProbe::registryPid() const { return bus_->pidOf(kRegistry, kTimeout); }

std::optional<int> AtspiProbe::pid(const AtspiNode& node) const { return bus_->pidOf(node.bus, kTimeout); }

std::vector<AtspiNode> AtspiProbe::children(const AtspiNode& node) const {
    AtspiReply reply = call(node, kAccessible, "GetChildren", nullptr, "(a(so))");
    if (!reply.ok()) return {};
    std::vector<AtspiNode> nodes;
    GVariantIter* iter = nullptr;
    g_variant_get(reply.body.get(), "(a(so))", &iter);
    const gchar* bus = nullptr;
    const gchar* path = nullptr;
    while (g_variant_iter_next(iter, "(&s&o)", &bus, &path)) nodes.push_back({bus, path});
    g_variant_iter_free(iter);
    return nodes;
}

std::optional<std::string> AtspiProbe::role(const AtspiNode& node) const {
    AtspiReply reply = call(node, kAccessible, "GetRoleName", nullptr, "(s)");
    if (!reply.ok()) return std::nullopt;
    return firstString(reply);
}

std::optional<std::string> AtspiProbe::name(const AtspiNode& node) const {
    AtspiReply value = property(node, kAccessible, "Name");
    if (!value.ok() || !g_variant_is_of_type(value.body.get(), G_VARIANT_TYPE_STRING)) return std::nullopt;
    return g_variant_get_string(value.body.get(), nullptr);
}

bool AtspiProbe::has(const AtspiNode& node, AtspiStateType state) const {
    AtspiReply reply = call(node, kAccessible, "GetState", nullptr, "(au)");
    if (!reply.ok()) return false;
    AtspiVariant words(g_variant_get_child_value(reply.body.get(), 0));
    const auto word = static_cast<size_t>(state) / 32;
    if (g_variant_n_children(words.get()) <= word) return false;
    guint32 bits = 0;
    g_variant_get_child(words.get(), word, "u", &bits);
    return (bits >> (static_cast<unsigned>(state) % 32)) & 1u;
}

std::optional<Extents> AtspiProbe::extents(const AtspiNode& node) const {
    AtspiReply reply = call(node, "org.a11y.atspi.Component", "GetExtents",
                            g_variant_new("(u)", guint32{ATSPI_COORD_TYPE_SCREEN}), "((iiii))");
    if (!reply.ok()) return std::nullopt;
    Extents e;
    g_variant_get(reply.body.get(), "((iiii))", &e.x, &e.y, &e.width, &e.height);
    return e;
}

std::optional<std::string> AtspiProbe::text(const AtspiNode& node) const {
    AtspiReply reply = call(node, "org.a11y.atspi.Text", "GetText", g_variant_new("(ii)", 0, -1), "(s)");
    if (!reply.ok()) return std::nullopt;
    return firstString(reply);
}

std::optional<double> AtspiProbe::value(const AtspiNode& node) const {
    AtspiReply value = property(node, "org.a11y.atspi.Value", "CurrentValue");
    if (!value.ok() || !g_variant_is_of_type(value.body.get(), G_VARIANT_TYPE_DOUBLE)) return std::nullopt;
    return g_variant_get_double(value.body.get());
}

std::vector<AtspiNode> AtspiProbe::find(const AtspiNode& root, const std::string& role, const char* name) const {
    // Depth first without recursion; children pushed in reverse so that they come out in order.
    std::vector<AtspiNode> found;
    std::vector<AtspiNode> stack{root};
    while (!stack.empty()) {
        AtspiNode node = std::move(stack.back());
        stack.pop_back();
        if (this->role(node) == role && (!name || this->name(node) == name)) found.push_back(node);
        std::vector<AtspiNode> below = children(node);
        stack.insert(stack.end(), below.rbegin(), below.rend());
    }
    return found;
}

}  // namespace desktop
