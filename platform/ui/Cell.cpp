#include "platform/ui/Cell.h"

#include "platform/foundation/time/MainThread.h"

namespace platform {

void Cell::setState(int state) {
    platform::assertMainThread();
    if (state > 0) state_ = On;
    else if (state < 0) state_ = allowsMixed_ ? Mixed : On;
    else state_ = Off;
}

}  // namespace platform
