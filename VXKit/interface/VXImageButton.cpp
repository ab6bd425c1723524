#include "VXKit/interface/VXImageButton.h"

VXImageButton::VXImageButton(platform::Rect frame) : VXHoverButton(std::make_unique<VXImageButtonCell>(), frame) {}

void VXImageButton::setTintColor(std::optional<platform::Color> color) {
    cell().setTintColor(color);
    setNeedsDisplay();
}
