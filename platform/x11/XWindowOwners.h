#pragma once

#include "platform/foundation/ProcessTypes.h"
#include "platform/x11/XConnection.h"

#include <map>
#include <mutex>

namespace platform::x11 {

// Which process a window belongs to: the _NET_WM_PID its client set on it, or on the client
// window inside it (under a window manager a top-level window is the manager's frame, and the
// client window is the child that carries WM_STATE). Answers are kept until forget() (a window's
// id may be used again once it is destroyed). Thread-safe; asks the server on the calling thread.
class XWindowOwners {
public:
    using Window = unsigned long;

    explicit XWindowOwners(XConnection& connection) : connection_(connection) {}

    // 0 when no window of it says.
    ProcessID ownerOf(Window window);
    // The client window of a top-level window: itself when it carries WM_STATE or _NET_WM_PID,
    // else the first descendant that does (0: none).
    Window clientWindow(Window window);
    // The owner of the top-level window that holds the keyboard's focus; 0 when none does.
    ProcessID ownerOfFocus();
    // Windows came and went: the kept answers may be wrong.
    void forget();

    static constexpr size_t kKept = 512;

private:
    ProcessID pidProperty(Window window);

    XConnection& connection_;
    std::mutex mutex_;
    std::map<Window, ProcessID> owners_;
};

}  // namespace platform::x11
