#pragma once

#include "platform/ui/WindowServer.h"
#include "platform/ui/WindowStack.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XProgramWindow.h"

#include <map>
#include <memory>

namespace platform::x11 {

// The window server on an X display: each of the program's windows on screen is an X window
// (XProgramWindow), stacked by level: the override-redirect ones above every other window, in
// level order, whenever one of them is ordered front or another client's window comes up; the
// titled ones as the window manager stacks them. Transparent windows use a 32-bit visual when a
// compositing manager runs (asked when each window is made), the Shape extension otherwise.
// The records (WindowStack) answer the queries on any thread; the picture of the screens is the
// X server's own. Main thread, except the queries.
class XWindowServer final : public WindowServer {
public:
    // `leader` is the program's leader window, which its windows name as their group.
    XWindowServer(XConnection& connection, unsigned long leader);
    ~XWindowServer() override;

    void windowDidChange(const Window& window) override;
    void orderFront(Window& window) override;
    void orderOut(const Window& window) override;
    void windowWillClose(const Window& window) override;
    void setKeyWindow(const Window* window) override;
    const Window* keyWindow() const override;
    void windowDidDisplay(const Window& window) override;

    std::vector<WindowInfo> windowList() const override;
    std::optional<WindowInfo> windowAtPoint(Point screenPoint) const override;
    Bitmap composite(const Rect& screenRect) const override;
    bool snapshot(const std::string& path) const override;

    // Another client's window was mapped or raised: the program's floating windows go back above
    // it. Main thread.
    void restack();

private:
    XPixelFormat pixelFormat();
    XProgramWindow* xWindowOf(const Window& window) const;
    // The X window a modal panel is a dialog of; 0 for other windows.
    unsigned long ownerOf(const Window& window) const;
    // Whether the keyboard's focus is on one of the program's windows.
    bool focusIsOurs() const;

    XConnection& connection_;
    const unsigned long leader_;
    WindowStack stack_;
    std::map<const Window*, std::unique_ptr<XProgramWindow>> xWindows_;
    unsigned long argbColormap_ = 0;
};

}  // namespace platform::x11
