#include "platform/sim/SimCursor.h"

namespace platform::sim {

std::optional<Cursor> SimCursor::currentCursor() const {
    MutexLock lock(mutex_);
    return cursor_;
}

void SimCursor::setCurrentCursor(std::optional<Cursor> cursor) {
    MutexLock lock(mutex_);
    cursor_ = std::move(cursor);
}

}  // namespace platform::sim
