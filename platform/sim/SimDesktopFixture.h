#pragma once

#include "platform/sim/SimInterfaceFixture.h"
#include "platform/ui/Cursor.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace platform::sim {

class Session;

// A whole desktop from JSON: an interface fixture (applications, windows, elements) with the
// session keys "screens" (frames in screen coordinates, the first with the menu bar), "cursor"
// (a name for cursorNamed) and "open" (ids of open menus, front first, which lie in front of
// every window). Throws std::invalid_argument for a malformed one.
class SimDesktopFixture {
public:
    static SimInterfaceFixture::Elements load(Session& session, const nlohmann::json& desktop);
    // Loads the desktop into a world of its own and forgets it: whether load would succeed.
    static void validate(const nlohmann::json& desktop);
    // The area of the smallest rectangle around the desktop's screens (the session's own screen
    // when it names none): what a snapshot of it draws, in square points.
    static double desktopArea(const nlohmann::json& desktop);

    // A system cursor by name ("arrow", "IBeam", "resizeLeftRight", ...), "none" (no cursor
    // shown), or "unreadable" (an image without a bitmap).
    static std::optional<Cursor> cursorNamed(std::string_view name);
};

}  // namespace platform::sim
