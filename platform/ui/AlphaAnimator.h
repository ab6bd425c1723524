#pragma once

#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/TimerHandle.h"

#include <functional>
namespace platform {

class Window;

// Moves a window's alpha to a target over a duration, on the main run loop's clock, in every
// mode (a fade goes on while a menu tracks). The alpha follows a straight line from where it was
// when the animation began, about sixty steps a second, and lands exactly on the target at the
// end. A new animation replaces the running one, which then ends unfinished; so does stop(),
// leaving the alpha where it is. The completion runs on the main thread after the last step (at
// the earliest at the next pass of the loop, even for a duration of 0), told whether the
// animation finished. Destroying the animator ends a running animation without telling anyone.
// Main thread only.
class AlphaAnimator {
public:
    using Completion = std::function<void(bool finished)>;
    static constexpr TimeInterval kStepInterval = 1.0 / 60;
    // How long a window's fade lasts when its caller names no duration.
    static constexpr TimeInterval kDefaultDuration = 0.25;

    explicit AlphaAnimator(Window& window);
    AlphaAnimator(const AlphaAnimator&) = delete;
    AlphaAnimator& operator=(const AlphaAnimator&) = delete;

    void animate(double target, TimeInterval duration, Completion completion);
    void stop();
    bool isAnimating() const { return static_cast<bool>(timer_); }
    double target() const { return to_; }

private:
    void step();
    // Ends the running animation and answers its completion (not yet called).
    Completion end();

    Window& window_;
    double from_ = 0;
    double to_ = 0;
    TimePoint start_ = 0;
    TimeInterval duration_ = 0;
    TimerHandle timer_;
    Completion completion_;
};

}  // namespace platform
