#include "tests/desktop/support/AtspiProbe.h"

#include "tests/desktop/support/Eventually.h"

#include <gio/gio.h>

namespace desktop {

namespace {

constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";

std::vector<AtspiNode> nodesOf(GVariant* array) {
    std::vector<AtspiNode> nodes;
    GVariantIter iter;
    g_variant_iter_init(&iter, array);
    const gchar* bus = nullptr;
    const gchar* path = nullptr;
    while (g_variant_iter_next(&iter, "(&s&o)", &bus, &path)) nodes.push_back({bus, path});
    return nodes;
}

std::string stringIn(const Variant& value) { return g_variant_get_string(value.get(), nullptr); }

}  // namespace

AtspiProbe::AtspiProbe(const std::string& accessibilityBusAddress) : bus_(accessibilityBusAddress) {}

std::optional<Variant> AtspiProbe::accessible(const AtspiNode& node, const char* method, const char* replyType) const {
    return bus_.call(node.bus, node.path, kAccessible, method, nullptr, replyType);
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

std::optional<int> AtspiProbe::registryPid() const { return bus_.pidOf(kRegistry); }

std::optional<int> AtspiProbe::pid(const AtspiNode& node) const { return bus_.pidOf(node.bus); }

std::vector<AtspiNode> AtspiProbe::children(const AtspiNode& node) const {
    std::optional<Variant> reply = accessible(node, "GetChildren", "(a(so))");
    if (!reply) return {};
    Variant array(g_variant_get_child_value(reply->get(), 0));
    return nodesOf(array.get());
}

std::optional<std::string> AtspiProbe::role(const AtspiNode& node) const {
    std::optional<Variant> reply = accessible(node, "GetRoleName", "(s)");
    if (!reply) return std::nullopt;
    return stringIn(Variant(g_variant_get_child_value(reply->get(), 0)));
}

std::optional<std::string> AtspiProbe::name(const AtspiNode& node) const {
    std::optional<Variant> value = bus_.property(node.bus, node.path, kAccessible, "Name");
    if (!value || !g_variant_is_of_type(value->get(), G_VARIANT_TYPE_STRING)) return std::nullopt;
    return stringIn(*value);
}

bool AtspiProbe::has(const AtspiNode& node, AtspiStateType state) const {
    std::optional<Variant> reply = accessible(node, "GetState", "(au)");
    if (!reply) return false;
    Variant words(g_variant_get_child_value(reply->get(), 0));
    const auto word = static_cast<size_t>(state) / 32;
    if (g_variant_n_children(words.get()) <= word) return false;
    guint32 bits = 0;
    g_variant_get_child(words.get(), word, "u", &bits);
    return (bits >> (static_cast<unsigned>(state) % 32)) & 1u;
}

std::optional<Extents> AtspiProbe::extents(const AtspiNode& node) const {
    std::optional<Variant> reply = bus_.call(node.bus, node.path, "org.a11y.atspi.Component", "GetExtents",
                                             g_variant_new("(u)", guint32{ATSPI_COORD_TYPE_SCREEN}), "((iiii))");
    if (!reply) return std::nullopt;
    Extents e;
    g_variant_get(reply->get(), "((iiii))", &e.x, &e.y, &e.width, &e.height);
    return e;
}

std::optional<std::string> AtspiProbe::text(const AtspiNode& node) const {
    std::optional<Variant> reply =
        bus_.call(node.bus, node.path, "org.a11y.atspi.Text", "GetText", g_variant_new("(ii)", 0, -1), "(s)");
    if (!reply) return std::nullopt;
    return stringIn(Variant(g_variant_get_child_value(reply->get(), 0)));
}

std::optional<double> AtspiProbe::value(const AtspiNode& node) const {
    std::optional<Variant> value = bus_.property(node.bus, node.path, "org.a11y.atspi.Value", "CurrentValue");
    if (!value || !g_variant_is_of_type(value->get(), G_VARIANT_TYPE_DOUBLE)) return std::nullopt;
    return g_variant_get_double(value->get());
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
