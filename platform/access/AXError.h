#pragma once

#include <cstdint>

namespace platform {

// Result codes of the accessibility interface. The values are the interface's own, so that a
// code logged or compared as a plain 32-bit integer means the same everywhere.
enum class AXError : int32_t {
    Success = 0,
    Failure = -25200,
    IllegalArgument = -25201,
    // The element is gone: its application quit or it left its application's interface.
    InvalidUIElement = -25202,
    // The application did not answer within the messaging time-out.
    CannotComplete = -25204,
    AttributeUnsupported = -25205,
    ActionUnsupported = -25206,
    NotImplemented = -25208,
    // The process is not trusted for accessibility.
    APIDisabled = -25211,
    // The attribute exists but holds no value (or nothing lies at a hit-test point).
    NoValue = -25212,
};

inline int32_t toCode(AXError error) { return static_cast<int32_t>(error); }

// A short name for logs and test messages ("CannotComplete").
const char* axErrorName(AXError error);

}  // namespace platform
