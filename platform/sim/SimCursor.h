#pragma once

#include "platform/ui/Cursor.h"
#include "platform/ui/CursorSource.h"

#include <mutex>
#include <optional>

namespace platform::sim {

// The cursor the desktop shows: the arrow at first; a test may change it at any time, from any
// thread (nothing: none is shown).
class SimCursor final : public CursorSource {
public:
    std::optional<Cursor> currentCursor() const override;
    void setCurrentCursor(std::optional<Cursor> cursor);

private:
    mutable std::mutex mutex_;
    std::optional<Cursor> cursor_ = Cursor::arrowCursor();
};

}  // namespace platform::sim
