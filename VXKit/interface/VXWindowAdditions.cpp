#include "VXKit/interface/VXWindowAdditions.h"

#include "platform/ui/Window.h"

void VXWindowAdditions::prepareFadeAnimation(platform::Window& window) {
    window.setAlphaAnimationObserver([&window](bool finished) { animationDidStop(window, finished); });
}

void VXWindowAdditions::animateAlphaTo(platform::Window& window, double alpha, platform::TimeInterval duration) {
    window.animateAlphaValue(alpha, duration);
}

void VXWindowAdditions::animationDidStop(platform::Window& window, bool finished) {
    if (!finished) return;
    // A finished fade has landed on its target. Only a fade to nothing takes the window away: a
    // faint one (a pop-up set almost transparent) is still on screen and in use.
    if (window.alphaValue() <= 0) window.orderOut();
    else window.orderFront();
}
