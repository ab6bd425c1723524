#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/CursorSource.h"

#include <optional>

namespace platform::sim {

// The cursor the desktop shows: the arrow at first; a test may change it at any time, from any
// thread (nothing: none is shown).
class SimCursor final : public CursorSource {
public:
    std::optional<Cursor> currentCursor() const override;
    void setCurrentCursor(std::optional<Cursor> cursor);

private:
    mutable Mutex mutex_;
    std::optional<Cursor> cursor_ GUARDED_BY(mutex_) = Cursor::arrowCursor();
};

}  // namespace platform::sim
