#include "platform/ui/StatusBarButton.h"

#include "platform/foundation/time/MainThread.h"

namespace platform {

void StatusBarButton::performAction() {
    platform::assertMainThread();
    if (!action_) return;
    Action action = action_;
    action(*this);
}

}  // namespace platform
