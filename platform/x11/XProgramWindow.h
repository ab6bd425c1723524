#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/x11/XConnection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
class Window;
}  // namespace platform

namespace platform::x11 {

// How the program's windows hold their pixels: a 32-bit visual whose alpha a compositing
// manager blends with what lies beneath, or the screen's own visual, where transparency is a
// shape (the pixels at least half covered show, the rest lets the desktop through) and a faded
// window shows whole until its alpha reaches 0.
struct XPixelFormat {
    void* visual = nullptr;  // Xlib's Visual
    int depth = 0;
    unsigned long colormap = 0;
    bool blended = false;
};

// One of the program's windows as an X window. Titled windows (those with a title bar) and modal
// panels are managed: the window manager places, stacks and focuses them, told by the EWMH hints; every
// other window is override-redirect, stacked by the program at its level. The window's surface
// becomes the X window's background, so that the server itself repaints what another window
// uncovers and nothing waits on the program; it is sent only when the views drew afresh. The
// window names its owner (_NET_WM_PID, WM_CLASS "stillpress"). Click-through windows take no
// input (an empty input shape). Main thread; the requests go on a connection whose events
// nobody reads.
class XProgramWindow {
public:
    using XID = unsigned long;

    // A modal panel (an alert) is a dialog, transient for `owner` (one of the program's managed
    // windows, or its leader: then a dialog of the whole program) and modal.
    XProgramWindow(XConnection& connection, const XPixelFormat& format, const Window& window, XID leader,
                   XID owner = 0);
    ~XProgramWindow();
    XProgramWindow(const XProgramWindow&) = delete;
    XProgramWindow& operator=(const XProgramWindow&) = delete;

    XID id() const { return id_; }
    bool isManaged() const { return managed_; }
    bool isMapped() const { return mapped_; }
    // The level it was last stacked at.
    int level() const { return level_; }

    // The window's frame, title, level and click-through as they are now; true when what the
    // window shows must be sent again (its alpha changed).
    bool follow(const Window& window);
    // Sends the window's surface, faded by its alpha.
    void draw(const Window& window);
    void map();
    void unmap();
    void raise();
    void focus();

    // Whether a window has a title bar of its own, and so is a managed one.
    static bool isTitled(const Window& window);
    static bool isManaged(const Window& window);

private:
    void setTitle(const std::string& title);
    void setClickThrough(bool clickThrough);
    void setAbove(bool above);
    void setProperty32(const char* name, const char* type, const std::vector<unsigned long>& values);
    // The pixels at least half covered, as a shape; none when all are.
    void shapeTo(const std::vector<uint8_t>& mask, bool whole, int width, int height);

    XConnection& connection_;
    const XPixelFormat format_;
    const bool managed_;
    const bool modal_;
    XID id_ = 0;
    bool mapped_ = false;
    // What the X window follows, as last sent.
    Rect rootRect_;
    std::string title_;
    bool clickThrough_ = false;
    bool above_ = false;
    double alpha_ = 1;
    int level_ = 0;
    bool shaped_ = false;
    std::vector<uint8_t> mask_;
};

}  // namespace platform::x11
