#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/TimerHandle.h"

namespace platform {

class Window;

// Moves and resizes a window to a target frame over a duration, on the main run loop's clock, in
// every mode, as a window's animated resize does. Each edge follows a straight line from where
// it was when the animation began, about sixty steps a second, every step drawn at once, and
// the frame lands exactly on the target at the end. A new animation replaces the running one;
// stop() leaves the frame where it is. Destroying the animator ends a running animation. While
// it runs the window is in a live resize (Window::inLiveResize), which ends with it.
// Main thread only.
class FrameAnimator {
public:
    static constexpr TimeInterval kStepInterval = 1.0 / 60;
    // How long a window's animated resize lasts.
    static constexpr TimeInterval kDefaultDuration = 0.2;

    explicit FrameAnimator(Window& window);
    // Ends a running animation where it is; the window must outlive the animator.
    ~FrameAnimator();
    FrameAnimator(const FrameAnimator&) = delete;
    FrameAnimator& operator=(const FrameAnimator&) = delete;

    void animate(Rect target, TimeInterval duration = kDefaultDuration);
    void stop();
    bool isAnimating() const { return static_cast<bool>(timer_); }
    Rect target() const { return to_; }

private:
    void step();

    Window& window_;
    Rect from_;
    Rect to_;
    TimePoint start_ = 0;
    TimeInterval duration_ = 0;
    TimerHandle timer_;
};

}  // namespace platform
