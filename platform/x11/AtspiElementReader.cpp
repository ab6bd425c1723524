#include "platform/x11/AtspiElementReader.h"

#include "platform/access/AXNames.h"

#include <gio/gio.h>

#include <algorithm>
#include <climits>

namespace platform::x11 {

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr int kMaxWalk = 32;  // parents walked for a window, as the kit walks at most

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The interface's action names for AT-SPI's: the press is "AXPress", the others keep theirs.
std::string axActionName(const std::string& name) {
    if (AtspiRoleTable::isPressAction(name)) return ax::kPressAction;
    return name;
}

}  // namespace

AXError AtspiElementReader::errorOf(AtspiFailure failure, AXError unsupported) {
    switch (failure) {
        case AtspiFailure::TimedOut: return AXError::CannotComplete;
        case AtspiFailure::Gone: return AXError::InvalidUIElement;
        case AtspiFailure::Unsupported: return unsupported;
        case AtspiFailure::Disconnected: return AXError::APIDisabled;
        case AtspiFailure::None:
        case AtspiFailure::Other: break;
    }
    return AXError::Failure;
}

AtspiReply AtspiElementReader::call(const AtspiObject& object, const char* interface, const char* method,
                                    GVariant* arguments, const char* replyType) const {
    if (deadline_.passed()) {
        if (arguments) g_variant_unref(g_variant_ref_sink(arguments));
        return {nullptr, AtspiFailure::TimedOut};
    }
    return bus_.call(object.bus, object.path, interface, method, arguments, replyType, deadline_.left());
}

AtspiReply AtspiElementReader::property(const AtspiObject& object, const char* interface, const char* name) const {
    if (deadline_.passed()) return {nullptr, AtspiFailure::TimedOut};
    return bus_.property(object.bus, object.path, interface, name, deadline_.left());
}

AXResult<AtspiObject> AtspiElementReader::objectIn(GVariant* reference, const AtspiObject& from) const {
    const gchar* bus = nullptr;
    const gchar* path = nullptr;
    g_variant_get(reference, "(&s&o)", &bus, &path);
    if (!bus || !*bus || std::string_view(path) == kNullPath) return AXError::NoValue;
    AtspiObject object{bus, path, from.pid};
    if (object.bus != from.bus) {
        // Another application's object (an embedded one, or an application of the registry): the
        // bus, not the application, tells its process.
        std::optional<ProcessID> pid = objects_.pidOfBus(object.bus);
        if (!pid) pid = bus_.pidOf(object.bus, deadline_.left());
        if (!pid) return deadline_.passed() ? AXError::CannotComplete : AXError::InvalidUIElement;
        objects_.rememberPid(object.bus, *pid);
        object.pid = *pid;
    }
    return object;
}

AXResult<AtspiRole> AtspiElementReader::role(const AtspiObject& object) const {
    AtspiReply reply = call(object, kAccessible, "GetRole", nullptr, "(u)");
    if (!reply.ok()) return errorOf(reply.failure);
    guint32 role = 0;
    g_variant_get(reply.body.get(), "(u)", &role);
    return static_cast<AtspiRole>(role);
}

AXResult<uint64_t> AtspiElementReader::states(const AtspiObject& object) const {
    AtspiReply reply = call(object, kAccessible, "GetState", nullptr, "(au)");
    if (!reply.ok()) return errorOf(reply.failure);
    AtspiVariant words(g_variant_get_child_value(reply.body.get(), 0));
    uint64_t bits = 0;
    for (gsize i = 0; i < std::min<gsize>(2, g_variant_n_children(words.get())); ++i) {
        guint32 word = 0;
        g_variant_get_child(words.get(), i, "u", &word);
        bits |= static_cast<uint64_t>(word) << (32 * i);
    }
    return bits;
}

AXResult<Rect> AtspiElementReader::extents(const AtspiObject& object) const {
    AtspiReply reply =
        call(object, kComponent, "GetExtents", g_variant_new("(u)", guint32{ATSPI_COORD_TYPE_SCREEN}), "((iiii))");
    if (!reply.ok()) return errorOf(reply.failure);
    gint32 x = 0, y = 0, width = 0, height = 0;
    g_variant_get(reply.body.get(), "((iiii))", &x, &y, &width, &height);
    if (x == INT_MIN || y == INT_MIN) return AXError::NoValue;  // not on screen (an unmapped menu)
    return Rect(x, y, width, height);
}

AXResult<std::vector<AtspiObject>> AtspiElementReader::children(const AtspiObject& object) const {
    AtspiReply reply = call(object, kAccessible, "GetChildren", nullptr, "(a(so))");
    if (!reply.ok()) return errorOf(reply.failure);
    AtspiVariant array(g_variant_get_child_value(reply.body.get(), 0));
    std::vector<AtspiObject> children;
    for (gsize i = 0; i < g_variant_n_children(array.get()); ++i) {
        AtspiVariant reference(g_variant_get_child_value(array.get(), i));
        AXResult<AtspiObject> child = objectIn(reference.get(), object);
        if (child.ok()) children.push_back(child.value());
        else if (child.error() != AXError::NoValue) return child.error();
    }
    return children;
}

AXResult<AtspiObject> AtspiElementReader::childAtPoint(const AtspiObject& object, Point point) const {
    AtspiReply reply = call(object, kComponent, "GetAccessibleAtPoint",
                            g_variant_new("(iiu)", static_cast<gint32>(point.x), static_cast<gint32>(point.y),
                                          guint32{ATSPI_COORD_TYPE_SCREEN}),
                            "((so))");
    if (!reply.ok()) return errorOf(reply.failure);
    AtspiVariant reference(g_variant_get_child_value(reply.body.get(), 0));
    return objectIn(reference.get(), object);
}

std::vector<AtspiObject> AtspiElementReader::applications() const {
    AXResult<std::vector<AtspiObject>> listed = children({kRegistry, kRootPath, 0});
    return listed.valueOr({});
}

AXResult<std::vector<std::string>> AtspiElementReader::interfaces(const AtspiObject& object) const {
    AtspiReply reply = call(object, kAccessible, "GetInterfaces", nullptr, "(as)");
    if (!reply.ok()) return errorOf(reply.failure);
    std::vector<std::string> names;
    AtspiVariant array(g_variant_get_child_value(reply.body.get(), 0));
    for (gsize i = 0; i < g_variant_n_children(array.get()); ++i) {
        const gchar* name = nullptr;
        g_variant_get_child(array.get(), i, "&s", &name);
        names.emplace_back(name);
    }
    return names;
}

AXResult<AtspiObject> AtspiElementReader::parent(const AtspiObject& object) const {
    if (isApplication(object)) return AXError::NoValue;  // the walk ends at the application
    AtspiReply reply = property(object, kAccessible, "Parent");
    if (!reply.ok()) return errorOf(reply.failure);
    return objectIn(reply.body.get(), object);
}

AXResult<std::string> AtspiElementReader::stringProperty(const AtspiObject& object, const char* name) const {
    AtspiReply reply = property(object, kAccessible, name);
    if (!reply.ok()) return errorOf(reply.failure);
    if (!g_variant_is_of_type(reply.body.get(), G_VARIANT_TYPE_STRING)) return AXError::Failure;
    return std::string(g_variant_get_string(reply.body.get(), nullptr));
}

AXResult<AXRoleNames> AtspiElementReader::roleNames(const AtspiObject& object, AtspiRole role) const {
    AtspiRoleTable::Context context;
    if (role == ATSPI_ROLE_TEXT) {
        AXResult<uint64_t> bits = states(object);
        if (!bits.ok()) return bits.error();
        context.singleLine = has(bits.value(), ATSPI_STATE_SINGLE_LINE);
    }
    if (role == ATSPI_ROLE_MENU || AtspiRoleTable::isMenuItem(role)) {
        AXResult<std::vector<std::string>> names = interfaces(object);
        if (!names.ok()) return names.error();
        context.hasAction = contains(names.value(), kAction);
        // Whether an item lies right in a menu bar; a submenu (a menu without an action) is a
        // menu wherever it lies.
        if (context.hasAction || role != ATSPI_ROLE_MENU) {
            AXResult<AtspiObject> up = parent(object);
            if (up.ok()) context.parentRole = this->role(up.value()).valueOr(ATSPI_ROLE_INVALID);
            else if (up.error() != AXError::NoValue) return up.error();
        }
    }
    return AtspiRoleTable::namesOf(role, context);
}

AXResult<AtspiObject> AtspiElementReader::window(const AtspiObject& object) const {
    AtspiObject current = object;
    for (int level = 0; level < kMaxWalk; ++level) {
        AXResult<AtspiRole> kind = role(current);
        if (!kind.ok()) return kind.error();
        if (AtspiRoleTable::isWindow(kind.value())) return current;
        AXResult<AtspiObject> up = parent(current);
        if (!up.ok()) return up.error();
        current = up.value();
    }
    return AXError::NoValue;
}

AXResult<AXAttributeValue> AtspiElementReader::value(const AtspiObject& object) const {
    AXResult<AtspiRole> kind = role(object);
    if (!kind.ok()) return kind.error();
    switch (AtspiRoleTable::valueKindOf(kind.value())) {
        case AtspiRoleTable::ValueKind::Checked: {
            AXResult<uint64_t> bits = states(object);
            if (!bits.ok()) return bits.error();
            const bool mixed = has(bits.value(), ATSPI_STATE_INDETERMINATE);
            return AXAttributeValue(int64_t{mixed ? 2 : has(bits.value(), ATSPI_STATE_CHECKED) ? 1 : 0});
        }
        case AtspiRoleTable::ValueKind::Number: {
            AtspiReply reply = property(object, "org.a11y.atspi.Value", "CurrentValue");
            if (!reply.ok()) return errorOf(reply.failure);
            if (!g_variant_is_of_type(reply.body.get(), G_VARIANT_TYPE_DOUBLE)) return AXError::Failure;
            return AXAttributeValue(g_variant_get_double(reply.body.get()));
        }
        case AtspiRoleTable::ValueKind::Text:
        case AtspiRoleTable::ValueKind::None: break;
    }
    AtspiReply reply = call(object, "org.a11y.atspi.Text", "GetText", g_variant_new("(ii)", 0, -1), "(s)");
    if (!reply.ok()) return errorOf(reply.failure);
    const gchar* text = nullptr;
    g_variant_get(reply.body.get(), "(&s)", &text);
    return AXAttributeValue(std::string(text));
}

AXResult<AXAttributeValue> AtspiElementReader::windows(const AtspiObject& application, bool onlyActive) const {
    AXResult<std::vector<AtspiObject>> list = children(application);
    if (!list.ok()) return list.error();
    AXAttributeValue::Array found;
    for (const AtspiObject& window : list.value()) {
        if (onlyActive) {
            AXResult<uint64_t> bits = states(window);
            if (!bits.ok()) return bits.error();
            if (has(bits.value(), ATSPI_STATE_ACTIVE)) return AXAttributeValue(handle_(window));
        } else {
            found.emplace_back(handle_(window));
        }
    }
    if (onlyActive) return AXError::NoValue;
    return AXAttributeValue(std::move(found));
}

AXResult<std::vector<AtspiObject>> AtspiElementReader::matches(const AtspiObject& root,
                                                               std::initializer_list<AtspiRole> roles,
                                                               std::initializer_list<AtspiStateType> states,
                                                               int count) const {
    // The match rule's role and state sets are bit sets in 32-bit words.
    auto words = [](auto bits, size_t size) {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("ai"));
        std::vector<uint32_t> set(size);
        for (auto bit : bits) set[static_cast<size_t>(bit) / 32] |= 1u << (static_cast<unsigned>(bit) % 32);
        for (uint32_t word : set) g_variant_builder_add(&builder, "i", static_cast<gint32>(word));
        return g_variant_builder_end(&builder);
    };
    GVariant* rule =
        g_variant_new("(@aii@a{ss}i@aii@asib)", words(states, 2), ATSPI_Collection_MATCH_ALL,
                      g_variant_new_array(G_VARIANT_TYPE("{ss}"), nullptr, 0), ATSPI_Collection_MATCH_ALL,
                      words(roles, 4), ATSPI_Collection_MATCH_ANY,
                      g_variant_new_array(G_VARIANT_TYPE_STRING, nullptr, 0), ATSPI_Collection_MATCH_ALL, FALSE);
    AtspiReply reply = call(
        root, "org.a11y.atspi.Collection", "GetMatches",
        g_variant_new("(@(aiia{ss}iaiiasib)uib)", rule, guint32{ATSPI_Collection_SORT_ORDER_CANONICAL}, count, TRUE),
        "(a(so))");
    if (!reply.ok()) return errorOf(reply.failure);
    AtspiVariant array(g_variant_get_child_value(reply.body.get(), 0));
    std::vector<AtspiObject> found;
    for (gsize i = 0; i < g_variant_n_children(array.get()); ++i) {
        AtspiVariant reference(g_variant_get_child_value(array.get(), i));
        AXResult<AtspiObject> object = objectIn(reference.get(), root);
        if (!object.ok()) return object.error();
        found.push_back(object.value());
    }
    return found;
}

AXResult<AXAttributeValue> AtspiElementReader::menuBar(const AtspiObject& application) const {
    AXResult<std::vector<AtspiObject>> bars = matches(application, {ATSPI_ROLE_MENU_BAR}, {}, 1);
    if (!bars.ok()) return bars.error() == AXError::AttributeUnsupported ? AXError::NoValue : bars.error();
    if (bars.value().empty()) return AXError::NoValue;
    return AXAttributeValue(handle_(bars.value().front()));
}

AXResult<std::vector<std::string>> AtspiElementReader::attributeNames(const AtspiObject& object) const {
    if (isApplication(object))
        return std::vector<std::string>{ax::kRole,    ax::kTitle,      ax::kChildren,
                                        ax::kWindows, ax::kMainWindow, ax::kMenuBar};
    AXResult<AtspiRole> kind = role(object);
    if (!kind.ok()) return kind.error();
    AXResult<std::vector<std::string>> offered = interfaces(object);
    if (!offered.ok()) return offered.error();
    AXResult<AXRoleNames> names = roleNames(object, kind.value());
    if (!names.ok()) return names.error();
    std::vector<std::string> list = {ax::kRole,   "AXDescription", ax::kEnabled, "AXFocused",           ax::kSelected,
                                     ax::kParent, ax::kChildren,   ax::kWindow,  ax::kTopLevelUIElement};
    if (names.value().subrole) list.emplace_back(ax::kSubrole);
    list.emplace_back(ax::kTitle);
    if (contains(offered.value(), kComponent)) {
        list.emplace_back(ax::kPosition);
        list.emplace_back(ax::kSize);
        list.emplace_back(ax::kFrame);
    }
    if (AtspiRoleTable::valueKindOf(kind.value()) != AtspiRoleTable::ValueKind::None ||
        contains(offered.value(), "org.a11y.atspi.Text"))
        list.emplace_back(ax::kValue);
    if (AtspiRoleTable::isWindow(kind.value())) {
        list.emplace_back(ax::kMain);
        list.emplace_back("AXMinimized");
    }
    return list;
}

AXResult<AXAttributeValue> AtspiElementReader::attributeValue(const AtspiObject& object,
                                                              std::string_view attribute) const {
    auto stateIs = [&](AtspiStateType state) -> AXResult<AXAttributeValue> {
        AXResult<uint64_t> bits = states(object);
        if (!bits.ok()) return bits.error();
        return AXAttributeValue(has(bits.value(), state));
    };
    auto element = [&](AXResult<AtspiObject> found) -> AXResult<AXAttributeValue> {
        if (!found.ok()) return found.error();
        return AXAttributeValue(handle_(found.value()));
    };
    if (isApplication(object)) {
        if (attribute == ax::kRole) return AXAttributeValue(ax::kApplicationRole);
        if (attribute == ax::kTitle) {
            AXResult<std::string> name = stringProperty(object, "Name");
            if (!name.ok()) return name.error();
            return AXAttributeValue(name.value());
        }
        if (attribute == ax::kChildren || attribute == ax::kWindows) return windows(object, false);
        if (attribute == ax::kMainWindow || attribute == "AXFocusedWindow") return windows(object, true);
        if (attribute == ax::kMenuBar) return menuBar(object);
        return AXError::AttributeUnsupported;
    }
    if (attribute == ax::kRole || attribute == ax::kSubrole) {
        AXResult<AtspiRole> kind = role(object);
        if (!kind.ok()) return kind.error();
        AXResult<AXRoleNames> names = roleNames(object, kind.value());
        if (!names.ok()) return names.error();
        const char* name = attribute == ax::kRole ? names.value().role : names.value().subrole;
        if (!name) return AXError::NoValue;
        return AXAttributeValue(name);
    }
    if (attribute == ax::kTitle || attribute == "AXDescription") {
        AXResult<std::string> text = stringProperty(object, attribute == ax::kTitle ? "Name" : "Description");
        if (!text.ok()) return text.error();
        return AXAttributeValue(text.value());
    }
    if (attribute == ax::kEnabled) return stateIs(ATSPI_STATE_SENSITIVE);
    if (attribute == "AXFocused") return stateIs(ATSPI_STATE_FOCUSED);
    if (attribute == ax::kMain) return stateIs(ATSPI_STATE_ACTIVE);
    if (attribute == "AXMinimized") return stateIs(ATSPI_STATE_ICONIFIED);
    if (attribute == ax::kSelected) {
        // A menu or menu item is also selected while its submenu is open (expanded).
        AXResult<uint64_t> bits = states(object);
        if (!bits.ok()) return bits.error();
        return AXAttributeValue(has(bits.value(), ATSPI_STATE_SELECTED) || has(bits.value(), ATSPI_STATE_EXPANDED));
    }
    if (attribute == ax::kPosition || attribute == ax::kSize || attribute == ax::kFrame) {
        AXResult<Rect> frame = extents(object);
        if (!frame.ok()) return frame.error() == AXError::AttributeUnsupported ? AXError::NoValue : frame.error();
        if (attribute == ax::kPosition) return AXAttributeValue(frame.value().origin);
        if (attribute == ax::kSize) return AXAttributeValue(frame.value().size);
        return AXAttributeValue(frame.value());
    }
    if (attribute == ax::kValue) return value(object);
    if (attribute == ax::kParent) return element(parent(object));
    if (attribute == ax::kWindow || attribute == ax::kTopLevelUIElement) return element(window(object));
    if (attribute == ax::kChildren) {
        AXResult<std::vector<AtspiObject>> list = children(object);
        if (!list.ok()) return list.error();
        AXAttributeValue::Array handles;
        for (const AtspiObject& child : list.value()) handles.emplace_back(handle_(child));
        return AXAttributeValue(std::move(handles));
    }
    return AXError::AttributeUnsupported;
}

AXResult<std::vector<std::string>> AtspiElementReader::rawActions(const AtspiObject& object) const {
    // Each action's own name ("click"), not GetActions' names, which are translated.
    AtspiReply count = property(object, kAction, "NActions");
    if (!count.ok()) {
        if (count.failure == AtspiFailure::Unsupported) return std::vector<std::string>{};
        return errorOf(count.failure);
    }
    std::vector<std::string> names;
    const gint32 actions =
        g_variant_is_of_type(count.body.get(), G_VARIANT_TYPE_INT32) ? g_variant_get_int32(count.body.get()) : 0;
    for (gint32 i = 0; i < std::min(actions, gint32{64}); ++i) {
        AtspiReply name = call(object, kAction, "GetName", g_variant_new("(i)", i), "(s)");
        if (!name.ok()) return errorOf(name.failure, AXError::ActionUnsupported);
        const gchar* text = nullptr;
        g_variant_get(name.body.get(), "(&s)", &text);
        names.emplace_back(text);
    }
    return names;
}

AXResult<std::vector<std::string>> AtspiElementReader::actionNames(const AtspiObject& object) const {
    AXResult<std::vector<std::string>> raw = rawActions(object);
    if (!raw.ok()) return raw.error();
    std::vector<std::string> names;
    for (const std::string& name : raw.value())
        if (!contains(names, axActionName(name))) names.push_back(axActionName(name));
    return names;
}

AXError AtspiElementReader::performAction(const AtspiObject& object, std::string_view action) const {
    AXResult<std::vector<std::string>> raw = rawActions(object);
    if (!raw.ok()) return raw.error();
    for (size_t i = 0; i < raw.value().size(); ++i) {
        if (axActionName(raw.value()[i]) != action) continue;
        AtspiReply reply = call(object, kAction, "DoAction", g_variant_new("(i)", static_cast<gint32>(i)), "(b)");
        if (!reply.ok()) return errorOf(reply.failure, AXError::ActionUnsupported);
        return AXError::Success;
    }
    return AXError::ActionUnsupported;
}

}  // namespace platform::x11
