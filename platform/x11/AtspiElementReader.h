#pragma once

#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXResult.h"
#include "platform/x11/AtspiConnection.h"
#include "platform/x11/AtspiDeadline.h"
#include "platform/x11/AtspiObjectTable.h"
#include "platform/x11/AtspiRoleTable.h"

#include <atspi/atspi-constants.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

// Reads one message's worth of an accessible object over the accessibility bus and answers in
// the interface's names: roles through AtspiRoleTable, states as booleans ("AXEnabled" is
// SENSITIVE), extents as position, size and frame, and the element's window and application
// found by walking its parents. Every call waits only for what is left of the deadline.
class AtspiElementReader {
public:
    using Handle = std::function<AXElement(const AtspiObject&)>;

    static constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
    static constexpr const char* kNullPath = "/org/a11y/atspi/null";
    static constexpr const char* kRegistry = "org.a11y.atspi.Registry";

    AtspiElementReader(const AtspiConnection& bus, const AtspiDeadline& deadline, AtspiObjectTable& objects,
                       Handle handle)
        : bus_(bus), deadline_(deadline), objects_(objects), handle_(std::move(handle)) {}

    AXResult<std::vector<std::string>> attributeNames(const AtspiObject& object) const;
    AXResult<AXAttributeValue> attributeValue(const AtspiObject& object, std::string_view attribute) const;
    AXResult<std::vector<std::string>> actionNames(const AtspiObject& object) const;
    AXError performAction(const AtspiObject& object, std::string_view action) const;

    // The AT-SPI side, for the hit test and the system-wide element.
    AXResult<AtspiRole> role(const AtspiObject& object) const;
    AXResult<uint64_t> states(const AtspiObject& object) const;
    AXResult<Rect> extents(const AtspiObject& object) const;
    AXResult<std::vector<AtspiObject>> children(const AtspiObject& object) const;
    // The child that lies at a screen point, or nothing (NoValue).
    AXResult<AtspiObject> childAtPoint(const AtspiObject& object, Point point) const;
    // The registry's applications; an empty list when it does not answer.
    std::vector<AtspiObject> applications() const;
    // The objects below `root` of any of the roles that have every one of the states, in the
    // tree's order, at most `count` of them (0: all): one call (Collection's GetMatches).
    AXResult<std::vector<AtspiObject>> matches(const AtspiObject& root, std::initializer_list<AtspiRole> roles,
                                               std::initializer_list<AtspiStateType> states, int count) const;
    static bool has(uint64_t states, AtspiStateType state) { return (states >> state) & 1u; }
    static bool isApplication(const AtspiObject& object) { return object.path == kRootPath; }

private:
    AtspiReply call(const AtspiObject& object, const char* interface, const char* method, GVariant* arguments,
                    const char* replyType) const;
    AtspiReply property(const AtspiObject& object, const char* interface, const char* name) const;
    AXResult<AtspiObject> objectIn(GVariant* reference, const AtspiObject& from) const;
    AXResult<std::vector<std::string>> interfaces(const AtspiObject& object) const;
    AXResult<AtspiObject> parent(const AtspiObject& object) const;
    AXResult<std::string> stringProperty(const AtspiObject& object, const char* name) const;
    AXResult<AXRoleNames> roleNames(const AtspiObject& object, AtspiRole role) const;
    AXResult<AtspiObject> window(const AtspiObject& object) const;
    AXResult<AXAttributeValue> value(const AtspiObject& object) const;
    AXResult<AXAttributeValue> menuBar(const AtspiObject& application) const;
    AXResult<AXAttributeValue> windows(const AtspiObject& application, bool onlyActive) const;
    AXResult<std::vector<std::string>> rawActions(const AtspiObject& object) const;
    static AXError errorOf(AtspiFailure failure, AXError unsupported = AXError::AttributeUnsupported);

    const AtspiConnection& bus_;
    const AtspiDeadline& deadline_;
    AtspiObjectTable& objects_;
    Handle handle_;
};

}  // namespace platform::x11
