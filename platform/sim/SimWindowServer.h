#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/sim/SimApplicationWindow.h"
#include "platform/ui/WindowServer.h"
#include "platform/ui/WindowStack.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Graphics;
}

namespace platform::sim {

class SimAccessibility;

// The session's window server. It keeps every window on screen with its level and the moment
// it was last ordered front, owns the simulated applications' windows, and composites them all
// with the desktop, the menu bar (on the first screen, under windows of the main-menu level
// and above) and the pointer into one picture of the screens as their frames lie.
//
// Without screens in force it pictures one 1440 × 900 screen.
class SimWindowServer final : public WindowServer {
public:
    static constexpr double kMenuBarHeight = 22;

    SimWindowServer();
    ~SimWindowServer() override;

    // A window of a simulated application, shown in front of its level.
    SimApplicationWindow& openWindow(ProcessID pid, std::string title, Rect frame, std::vector<LabelledBox> boxes = {});
    // Shows the windows of the simulated applications' interfaces as they lie now: one window
    // per window element, in the interface's order and at its frame, drawn from its elements;
    // windows whose element has gone close. Main thread.
    void showAccessibilityWindows(const SimAccessibility& accessibility);
    // Closes the simulated windows of that process.
    void closeWindows(ProcessID pid);
    std::vector<SimApplicationWindow*> applicationWindows(ProcessID pid) const;

    // Where the pointer is drawn (screen coordinates, y up); none draws no pointer. The source
    // is asked at each composite; the session points it at its pointer.
    using PointerSource = std::function<std::optional<Point>()>;
    void setPointerSource(PointerSource source);
    void setPointerLocation(std::optional<Point> location);
    std::optional<Point> pointerLocation() const;

    void windowDidChange(const Window& window) override;
    void orderFront(Window& window) override;
    void orderOut(const Window& window) override;
    void windowWillClose(const Window& window) override;
    void setKeyWindow(const Window* window) override;
    const Window* keyWindow() const override;

    std::vector<WindowInfo> windowList() const override;
    std::optional<WindowInfo> windowAtPoint(Point screenPoint) const override;
    Bitmap composite(const Rect& screenRect) const override;
    // The same at a scale: a 2x picture draws the menu bar, its status items and the pointer
    // from their 2x art, as a screen of twice the pixel density would show them.
    Bitmap composite(const Rect& screenRect, double scale) const;
    bool snapshot(const std::string& path) const override;

    // The frames of the screens pictured, the first with the menu bar.
    std::vector<Rect> screenFrames() const;

private:
    void drawMenuBar(Graphics& g, const Rect& screen) const;

    WindowStack stack_;
    mutable Mutex mutex_;  // the pointer source
    PointerSource pointerSource_ GUARDED_BY(mutex_);
    std::vector<std::unique_ptr<SimApplicationWindow>> applicationWindows_;
};

}  // namespace platform::sim
