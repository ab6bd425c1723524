#pragma once

#include "platform/ui/ScreenList.h"
#include "platform/x11/XConnection.h"

#include <mutex>
#include <vector>

union _XEvent;

namespace platform::x11 {

// The displays as XRandR's monitors, the primary one first, in the program's screen coordinates:
// the root window's x, and y up from the primary monitor's bottom edge. The program's global
// coordinates are the root window's, so the primary monitor is taken to start at the root
// window's top (as monitor layouts have it unless one is set above the primary). The visible frame
// leaves out what the window manager's work area does (panels, docks). Without XRandR the root
// window is the one screen. Read again when the server tells of a change. Thread-safe.
class XScreens final : public ScreenList {
public:
    // Reads the monitors, and asks the server to tell of changes on this connection, whose
    // events the caller reads (handle()).
    explicit XScreens(XConnection& connection);

    bool handle(_XEvent& event);
    std::vector<Screen> screens() const override;

    // Monitor rectangles in root-window coordinates (y down), the primary first, and the work
    // area (empty: the whole screen), to the program's screens.
    static std::vector<Screen> arrange(std::vector<Rect> monitors, const Rect& workArea);

private:
    void read();

    XConnection& connection_;
    int eventBase_ = -1;
    mutable std::mutex mutex_;
    std::vector<Screen> screens_;
};

}  // namespace platform::x11
