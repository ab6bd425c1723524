#include "platform/ui/UserResponder.h"

namespace platform {

namespace {
ServiceSlot<UserResponder> sharedResponder{"the user"};
}

UserResponder* UserResponder::sharedIfAny() { return sharedResponder.get(); }
ServiceSlot<UserResponder>& UserResponder::slot() { return sharedResponder; }

}  // namespace platform
