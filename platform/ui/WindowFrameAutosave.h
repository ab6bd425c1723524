#pragma once

#include "platform/foundation/Observable.h"

#include <string>
#include <string_view>

namespace platform {

class Window;

// Keeps a window where the user left it, across runs, under a name: the frame is written to the
// standard user defaults ("Window Frame <name>", [x, y, width, height]) after every move and
// resize, and once at the end of a live resize (an animated one), not at each of its steps. Restoring moves the window
// so that its top left corner comes back to the saved one; the size stays the window's own (the window lays itself
// out). Main thread only; the window must outlive the autosave.
class WindowFrameAutosave {
public:
    static std::string settingsKey(std::string_view name);

    WindowFrameAutosave(Window& window, std::string name);
    WindowFrameAutosave(const WindowFrameAutosave&) = delete;
    WindowFrameAutosave& operator=(const WindowFrameAutosave&) = delete;

    const std::string& name() const { return name_; }
    // Moves the window to the saved place; false when nothing (or nothing usable) is saved.
    bool restore();
    void save() const;

private:
    Window& window_;
    std::string name_;
    bool restoring_ = false;
    Observation moved_;
    Observation resized_;
    Observation liveResizeEnded_;
};

}  // namespace platform
