#include "VXKit/VXWindowAdditions.h"

#include "platform/ui/Window.h"

void VXWindowAdditions::prepareFadeAnimation(platform::Window& window) {
    window.setAlphaAnimationObserver([&window](bool finished) { animationDidStop(window, finished); });
}

void VXWindowAdditions::animateAlphaTo(platform::Window& window, double alpha, platform::TimeInterval duration) {
    window.animateAlphaValue(alpha, duration);
}

void VXWindowAdditions::animationDidStop(platform::Window& window, bool finished) {
    if (!finished) return;
    // Compared in single precision, as the alpha is stored on the desktop.
    if (static_cast<float>(window.alphaValue()) < 0.1f) window.orderOut();
    else window.orderFront();
}
