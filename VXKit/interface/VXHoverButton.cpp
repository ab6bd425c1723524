#include "VXKit/interface/VXHoverButton.h"

#include "VXKit/interface/VXHoverTracking.h"

VXHoverButton::VXHoverButton(std::unique_ptr<platform::ButtonCell> cell, platform::Rect frame)
    : platform::Button(std::move(cell), frame) {
    VXHoverButton::updateTrackingAreas();
}

void VXHoverButton::setMouseIn(bool in) {
    setValueForKey("mouseIn", mouseIn_, in);
    setNeedsDisplay();
}

void VXHoverButton::updateTrackingAreas() { VXInstallHoverTracking(*this); }

void VXHoverButton::mouseEntered(const platform::Event&) { setMouseIn(true); }

void VXHoverButton::mouseExited(const platform::Event&) { setMouseIn(false); }

void VXHoverButton::viewWillMoveToWindow(platform::Window* window) {
    platform::Button::viewWillMoveToWindow(window);
    setMouseIn(false);
}

void VXHoverButton::setHidden(bool hidden) {
    setMouseIn(false);
    platform::Button::setHidden(hidden);
}
