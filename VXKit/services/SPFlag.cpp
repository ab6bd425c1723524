#include "VXKit/services/SPFlag.h"

bool SPFlag::tryRaise() {
    if (on_) return false;
    on_ = true;
    return true;
}
