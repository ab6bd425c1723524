#include "VXKit/interface/VXTextFieldButton.h"

#include "VXKit/interface/VXHoverTracking.h"

VXTextFieldButton::VXTextFieldButton(platform::Rect frame) : platform::TextField(frame) { doinit(); }

void VXTextFieldButton::doinit() { VXTextFieldButton::updateTrackingAreas(); }

void VXTextFieldButton::updateTrackingAreas() { VXInstallHoverTracking(*this); }

void VXTextFieldButton::setTextColor(platform::Color color) {
    baseColor_ = color.highlightWithLevel(kRestHighlight);
    hliteColor_ = color;
    showColor(baseColor_);
}

void VXTextFieldButton::showColor(const std::optional<platform::Color>& color) {
    if (color) platform::TextField::setTextColor(*color);
}

void VXTextFieldButton::mouseEntered(const platform::Event&) {
    mouseIn_ = true;
    showColor(hliteColor_);
}

void VXTextFieldButton::mouseExited(const platform::Event&) {
    mouseIn_ = false;
    showColor(baseColor_);
}

// The field's own press handling (selecting its text) is left out on purpose.
void VXTextFieldButton::mouseDown(const platform::Event&) { showColor(baseColor_); }

void VXTextFieldButton::mouseUp(const platform::Event&) {
    auto keep = shared_from_this();  // the action may remove the button
    if (const std::shared_ptr<platform::Object> target = target_.lock()) {
        if (const Action handler = target->actionNamed(action_)) handler(nullptr);
        return;
    }
    if (const Action connected = platform::TextField::action()) connected(nullptr);
}
