#pragma once

#include "platform/access/AccessibilityBackend.h"
#include "platform/x11/AtspiBusLink.h"
#include "platform/x11/AtspiElementReader.h"
#include "platform/x11/AtspiObjectTable.h"

namespace platform::x11 {

// The accessibility interface of an X11 desktop, over AT-SPI 2: the system-wide element is the
// AT-SPI desktop (the registry's applications), the element at a point the deepest accessible
// whose component contains it, and every message one or more D-Bus calls on the accessibility
// bus that together wait at most the handle's time-out (an application that does not answer in
// time gives CannotComplete then). The protocol is spoken through GDBus rather than libatspi,
// whose one connection, cache and time-out belong to the whole process and whose calls must
// all come from one thread; here any thread calls, each with its own time-out, and nothing is
// locked while a call waits. Roles and states become the interface's names through
// AtspiRoleTable. Trust is AtspiBusLink's.
class AtspiAccessibility : public AccessibilityBackend {
public:
    AtspiAccessibility();

    bool isProcessTrusted(bool prompt) override;
    AXElement applicationElement(ProcessID pid) override;
    AXResult<ProcessID> pid(const AXElement& element) override;
    AXResult<AXAttributeValue> send(const AXElement& element, const AXMessage& message, TimeInterval timeout) override;

private:
    AXElement handleOf(const AtspiObject& object);
    std::optional<AtspiObject> objectOf(const AXElement& element) const;
    AXResult<AXAttributeValue> systemWideAnswer(const AtspiElementReader& reader, const AXMessage& message);
    AXResult<AXAttributeValue> answer(const AtspiElementReader& reader, const AtspiObject& object,
                                      const AXMessage& message);

    const uint64_t token_;
    AtspiBusLink link_;
    AtspiObjectTable objects_;
};

}  // namespace platform::x11
