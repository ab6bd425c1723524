#pragma once

#include "platform/ui/CursorSource.h"
#include "platform/x11/XConnection.h"

#include <string_view>

namespace platform::x11 {

// The cursor the server shows, from XFixes. A cursor of a standard shape (by the name themes
// give it: "xterm", "sb_h_double_arrow", "ew-resize") is answered as the desktop's own cursor of
// that shape, so that the program's cursor rules know it as they know it everywhere; any other
// is answered with its image and hot spot. Thread-safe.
class XCursorSource final : public CursorSource {
public:
    explicit XCursorSource(XConnection& connection);

    std::optional<Cursor> currentCursor() const override;

    // The desktop's own cursor of a named X cursor shape, if it has one.
    static const Cursor* standardCursorNamed(std::string_view name);

private:
    XConnection& connection_;
    bool available_ = false;
};

}  // namespace platform::x11
