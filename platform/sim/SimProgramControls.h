#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/sim/SimProgramWindows.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class View;
class Window;
}  // namespace platform

namespace platform::sim {

// The controls of the program's shown windows as its user finds them, by what they say: a button
// by its title (the clicks panel's by their click's picture, "Double-Click"), a pop-up button,
// slider, shortcut recorder or editable field by the label beside it (at its left on the same
// row, else just above it), a table's row by what it shows. Main thread.
class SimProgramControls {
public:
    struct Found {
        std::string windowName;  // as SimProgramWindows gives it
        const Window* window = nullptr;
        View* view = nullptr;
        std::string kind;  // "button", "check box", "radio button", "pop-up button", "slider",
                           // "shortcut recorder", "text field", "row"
        std::string name;  // empty when nothing names it
        std::optional<size_t> row;
        Rect frame;  // global, top-left origin
    };

    explicit SimProgramControls(const SimProgramWindows& windows) : windows_(windows) {}

    // Every visible control of the shown windows, front window first, each window's in view order.
    std::vector<Found> all() const;
    // The first control of that kind (any kind when empty) and name that is visible and enabled.
    std::optional<Found> find(const std::string& kind, const std::string& name) const;
    // The names of the visible, enabled controls of that kind, each once, for telling a tester
    // who named another.
    std::vector<std::string> names(const std::string& kind) const;

    // What a look at the windows shows, one text per window and per control under it:
    //   "Stillpress Preferences": level normal, key, at (720, 392) in [360, 158, 720, 468]
    //   check box "Play sounds", checked, enabled, at (472, 240) in [380, 231, 184, 18]
    // Only the window of that name when one is given.
    struct Told {
        std::string kind;  // "window" or "control"
        std::string text;
    };
    std::vector<Told> describe(const std::string& windowName = {}) const;

private:
    const SimProgramWindows& windows_;
};

}  // namespace platform::sim
