#include "platform/ui/StatusBarButton.h"

namespace platform {

void StatusBarButton::performAction() {
    if (!action_) return;
    Action action = action_;
    action(*this);
}

}  // namespace platform
