#include "platform/ui/UserResponder.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<UserResponder*> sharedResponder{nullptr};
}

UserResponder* UserResponder::sharedIfAny() { return sharedResponder.load(); }
void UserResponder::setShared(UserResponder* responder) { sharedResponder.store(responder); }

}  // namespace platform
