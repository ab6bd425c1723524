#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/ui/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// What the window server tells about one window on screen.
struct WindowInfo {
    int number = 0;
    ProcessID ownerPid = 0;
    std::string title;
    Rect frame;
    int level = 0;
    double alpha = 1;
    bool ignoresMouseEvents = false;
    bool operator==(const WindowInfo&) const = default;
};

// The desktop's window server: every window of every process, in level and ordering order,
// and the picture of the screens they make. The session behind the platform implements it.
//
// Windows call the first group themselves. The queries are thread-safe (the hit-test worker
// asks them); compositing reads the windows' surfaces and runs on the main thread.
class WindowServer {
public:
    virtual ~WindowServer() = default;

    // Called by windows: every change of frame, level, alpha or click-through, and ordering.
    virtual void windowDidChange(const Window& window) = 0;
    virtual void orderFront(Window& window) = 0;
    virtual void orderOut(const Window& window) = 0;
    // A window that goes away (also orders it out); null key window when it was key.
    virtual void windowWillClose(const Window& window) = 0;
    virtual void setKeyWindow(const Window* window) = 0;
    // The window's views have drawn its surface afresh: a server that shows surfaces as they are
    // drawn (on a real display) takes it now; one that composites on demand needs nothing.
    virtual void windowDidDisplay(const Window& /*window*/) {}
    virtual const Window* keyWindow() const = 0;

    // The windows on screen, front to back: higher levels first, then the later ordered front.
    virtual std::vector<WindowInfo> windowList() const = 0;
    // The frontmost window on screen containing the point (screen coordinates) that takes
    // mouse events (click-through windows are skipped).
    virtual std::optional<WindowInfo> windowAtPoint(Point screenPoint) const = 0;

    // The screens as the user sees them, over the rectangle of screen space (y up).
    virtual Bitmap composite(const Rect& screenRect) const = 0;
    // Every screen, arranged as their frames lie, in one PNG picture; false when it cannot be
    // written.
    virtual bool snapshot(const std::string& path) const = 0;

    // The server of the session in force, or null.
    static WindowServer* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<WindowServer>& slot();
};

}  // namespace platform
