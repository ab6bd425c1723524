#include "platform/ui/Cell.h"

namespace platform {

void Cell::setState(int state) {
    if (state > 0) state_ = On;
    else if (state < 0) state_ = allowsMixed_ ? Mixed : On;
    else state_ = Off;
}

}  // namespace platform
