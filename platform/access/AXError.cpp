#include "platform/access/AXError.h"

namespace platform {

const char* axErrorName(AXError error) {
    switch (error) {
        case AXError::Success: return "Success";
        case AXError::Failure: return "Failure";
        case AXError::IllegalArgument: return "IllegalArgument";
        case AXError::InvalidUIElement: return "InvalidUIElement";
        case AXError::CannotComplete: return "CannotComplete";
        case AXError::AttributeUnsupported: return "AttributeUnsupported";
        case AXError::ActionUnsupported: return "ActionUnsupported";
        case AXError::NotImplemented: return "NotImplemented";
        case AXError::APIDisabled: return "APIDisabled";
        case AXError::NoValue: return "NoValue";
    }
    return "Unknown";
}

}  // namespace platform
