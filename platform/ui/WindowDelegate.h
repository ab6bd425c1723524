#pragma once

namespace platform {

class Window;

// Told by a window of its closing. Not owned by the window.
class WindowDelegate {
public:
    virtual ~WindowDelegate() = default;
    // Asked before a close the user asked for (performClose); false keeps the window open.
    virtual bool windowShouldClose(Window&) { return true; }
    virtual void windowWillClose(Window&) {}
    // Another window of the program became key.
    virtual void windowDidResignKey(Window&) {}
};

}  // namespace platform
