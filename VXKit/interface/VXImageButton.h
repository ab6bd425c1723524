#pragma once

#include "VXKit/interface/VXHoverButton.h"
#include "VXKit/interface/VXImageButtonCell.h"

// A button that is only its image, brighter under the pointer and optionally tinted
// (VXImageButtonCell). Not flipped.
class VXImageButton : public VXHoverButton {
public:
    explicit VXImageButton(platform::Rect frame = {});

    VXImageButtonCell& cell() const { return static_cast<VXImageButtonCell&>(VXHoverButton::cell()); }

    const std::optional<platform::Color>& tintColor() const { return cell().tintColor(); }
    void setTintColor(std::optional<platform::Color> color);

    bool isFlipped() const override { return false; }
};
