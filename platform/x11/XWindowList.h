#pragma once

#include "platform/ui/WindowList.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XWindowOwners.h"

namespace platform::x11 {

// The windows on screen, front first: the window manager's stacking order of its clients
// (_NET_CLIENT_LIST_STACKING) when one runs, else the root window's children as the server stacks
// them; only mapped, visible windows, each with the process its client names (_NET_WM_PID) and
// its bounds in global display coordinates. The program's own windows are left out, as the
// accessibility interface answers for what lies beneath them. Thread-safe: each call asks the server on the calling
// thread, on a connection whose events nobody reads.
class XWindowList final : public WindowList {
public:
    XWindowList(XConnection& connection, ProcessID ownPid)
        : connection_(connection), ownPid_(ownPid), owners_(connection) {}

    std::vector<OnScreenWindow> onScreenWindows() const override;
    // Windows were made or destroyed: owners the list kept may be stale.
    void forgetOwners() { owners_.forget(); }

private:
    XConnection& connection_;
    const ProcessID ownPid_;
    mutable XWindowOwners owners_;
};

}  // namespace platform::x11
