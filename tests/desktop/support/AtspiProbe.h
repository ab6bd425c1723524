#pragma once

#include "platform/x11/AtspiConnection.h"

#include <atspi/atspi-constants.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One accessible object on the accessibility bus: its application's bus name and its path.
struct AtspiNode {
    std::string bus;
    std::string path;
    bool operator==(const AtspiNode&) const = default;
};

struct Extents {
    int x = 0, y = 0, width = 0, height = 0;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
};

// The test's own reader of the accessibility tree: the AT-SPI 2 protocol spoken directly over a
// D-Bus connection of its own, AT-SPI's own roles and states as they come, so that what the test
// judges comes from the application and not from the backend under test (which shares only the
// D-Bus connection class). Reads answer nothing when the application does not answer in 5 s.
class AtspiProbe {
public:
    explicit AtspiProbe(const std::string& accessibilityBusAddress);

    std::vector<AtspiNode> applications() const;
    std::optional<AtspiNode> applicationOf(int pid) const;
    // Waits until the application of `pid` shows a window on the accessibility desktop.
    std::optional<AtspiNode> waitForApplication(int pid, std::chrono::milliseconds timeout) const;
    std::optional<int> registryPid() const;
    std::optional<int> pid(const AtspiNode& node) const;

    std::vector<AtspiNode> children(const AtspiNode& node) const;
    std::optional<std::string> role(const AtspiNode& node) const;  // "check box", "frame", …
    std::optional<std::string> name(const AtspiNode& node) const;
    bool has(const AtspiNode& node, AtspiStateType state) const;
    std::optional<Extents> extents(const AtspiNode& node) const;  // screen coordinates
    std::optional<std::string> text(const AtspiNode& node) const;
    std::optional<double> value(const AtspiNode& node) const;

    // Every node under `root` (itself included) of the role, and of the name unless it is null,
    // in document order.
    std::vector<AtspiNode> find(const AtspiNode& root, const std::string& role, const char* name = nullptr) const;

    static constexpr std::chrono::milliseconds kTimeout{5000};
    // Why the last read on this thread answered nothing ("timed out", "gone", …), for messages.
    static const char* lastFailure();

private:
    platform::x11::AtspiReply call(const AtspiNode& node, const char* interface, const char* method,
                                   GVariant* arguments, const char* replyType) const;
    platform::x11::AtspiReply property(const AtspiNode& node, const char* interface, const char* name) const;

    std::unique_ptr<platform::x11::AtspiConnection> bus_;
};

}  // namespace desktop
