#pragma once

#include "platform/foundation/time/Clock.h"

namespace platform {
class Window;
}

// Alpha fades shared by the kit's windows.
class VXWindowAdditions {
public:
    // From now on the window's fades report their end to animationDidStop, so that a finished
    // fade to 0 orders the window out and any other finished fade orders it front.
    static void prepareFadeAnimation(platform::Window& window);
    // Fades the window's alpha from where it is to the target over the duration.
    static void animateAlphaTo(platform::Window& window, double alpha, platform::TimeInterval duration);
    // The end of a fade of a prepared window: an interrupted fade does nothing.
    static void animationDidStop(platform::Window& window, bool finished);
};
