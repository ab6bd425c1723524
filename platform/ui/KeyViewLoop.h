#pragma once

namespace platform {

class View;
class Window;

// The order in which Tab walks a window's controls: every view that can become the key view
// (View::canBecomeKeyView), top to bottom and then left to right as the window shows them, going
// round at the ends. Main thread only.
class KeyViewLoop {
public:
    // The key view after `from` (or before it, backwards); from the window itself or a view
    // outside the loop, the first (or the last). Null when the window has none.
    static View* next(const Window& window, const View* from, bool backwards);
};

}  // namespace platform
