#pragma once

#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/access/AXMessage.h"
#include "platform/foundation/ServiceSlot.h"

namespace platform {

// What answers the accessibility interface: the desktop session behind the platform. AXElement
// turns each call into a message with the time-out in force; the backend carries it to the
// element's application, waits at most that long, and answers. Implementations are callable
// from any thread and must not hold a lock of their own while they wait on the clock.
class AccessibilityBackend {
public:
    virtual ~AccessibilityBackend() = default;

    // Whether this process may use the interface. With `prompt` and no trust, the desktop shows
    // its permission prompt; the call never waits for the user.
    virtual bool isProcessTrusted(bool prompt) = 0;

    virtual AXElement applicationElement(ProcessID pid) = 0;
    virtual AXResult<ProcessID> pid(const AXElement& element) = 0;

    // The answer of a message, by kind: attributeNames and actionNames an array of strings,
    // attributeValue the value, attributeValueCount an integer, attributeValues an array,
    // performAction null, elementAtPosition an element.
    virtual AXResult<AXAttributeValue> send(const AXElement& element, const AXMessage& message,
                                            TimeInterval timeout) = 0;

    // The backend in force, or nullptr.
    static AccessibilityBackend* shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<AccessibilityBackend>& slot();
    // A token no other backend of this process has had, for AXElement::Identity::backend.
    static uint64_t makeBackendToken();
};

}  // namespace platform
