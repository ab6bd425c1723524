#pragma once

#include "platform/foundation/ServiceSlot.h"
#include "platform/ui/Cursor.h"

#include <optional>

namespace platform {

// What knows the cursor the desktop shows now, whichever application set it (the session's).
class CursorSource {
public:
    virtual ~CursorSource() = default;
    // Nothing when the desktop shows no cursor.
    virtual std::optional<Cursor> currentCursor() const = 0;

    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<CursorSource>& slot();
};

}  // namespace platform
