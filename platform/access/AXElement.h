#pragma once

#include "platform/access/AXResult.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AXAttributeValue;

// A reference to one element of some application's user interface, or to the system-wide
// element that stands for the whole desktop. A plain value: copies refer to the same element
// and compare equal. Every call that asks the element's application waits at most the messaging
// time-out and then answers AXError::CannotComplete. Callable from any thread.
class AXElement {
public:
    // How a backend names an element. `backend` tells the backend its own elements from those
    // of an earlier session; id 0 is the null element.
    struct Identity {
        uint64_t backend = 0;
        ProcessID pid = 0;
        uint64_t id = 0;
        bool operator==(const Identity&) const = default;
    };

    // The time-out every element has until it is given its own; the interface's own default.
    static constexpr TimeInterval kBuiltInMessagingTimeout = 6.0;

    AXElement() = default;
    explicit AXElement(Identity identity) : identity_(identity) {}

    static AXElement systemWide();
    // The application element of a process; null when no accessibility backend is installed.
    static AXElement application(ProcessID pid);

    bool isNull() const { return identity_.id == 0; }
    explicit operator bool() const { return !isNull(); }
    bool isSystemWide() const;
    const Identity& identity() const { return identity_; }

    // Seconds any one call of this handle waits for the application; 0 returns to the default.
    // Set on the system-wide element it changes the default of every handle without its own.
    AXError setMessagingTimeout(TimeInterval seconds);
    // A copy of this handle with its own time-out.
    AXElement withMessagingTimeout(TimeInterval seconds) const;
    // The time-out in force for this handle.
    TimeInterval messagingTimeout() const;
    static TimeInterval defaultMessagingTimeout();

    AXResult<std::vector<std::string>> attributeNames() const;
    AXResult<AXAttributeValue> attributeValue(std::string_view attribute) const;
    AXResult<size_t> attributeValueCount(std::string_view attribute) const;
    // At most `maxValues` entries of an array attribute from `index` on.
    AXResult<std::vector<AXAttributeValue>> attributeValues(std::string_view attribute, size_t index,
                                                            size_t maxValues) const;
    AXResult<std::vector<std::string>> actionNames() const;
    AXError performAction(std::string_view action) const;
    // The process of the element's application; asks no application.
    AXResult<ProcessID> pid() const;
    // The deepest element at a global display point (top-left origin) in the top-most window
    // there, asked of the system-wide element or of one application's element. The interface
    // carries the coordinates in single precision.
    AXResult<AXElement> elementAtPosition(float x, float y) const;

    // Same element; time-outs do not count.
    bool operator==(const AXElement& other) const { return identity_ == other.identity_; }

private:
    TimeInterval messagingTimeout_ = 0;  // 0: the default
    Identity identity_;
};

}  // namespace platform
