#include "VXKit/interface/VXSugarButton.h"

VXSugarButton::VXSugarButton(platform::Rect frame) : VXHoverButton(std::make_unique<VXSugarButtonCell>(), frame) {}

void VXSugarButton::setGlowGolor(std::optional<platform::Color> color) {
    cell().setGlowColor(color);
    setNeedsDisplay();
}

void VXSugarButton::setTextColor(platform::Color color) {
    cell().setTextColor(color);
    setNeedsDisplay();
}

void VXSugarButton::setBackgroundColor(platform::Color color) {
    cell().setBackgroundColor(color);
    setNeedsDisplay();
}
