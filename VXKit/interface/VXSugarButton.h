#pragma once

#include "VXKit/interface/VXHoverButton.h"
#include "VXKit/interface/VXSugarButtonCell.h"

// The kit's flat, rounded push button (VXSugarButtonCell draws it), lit while the pointer is
// over it. Flipped. Its colours are its cell's.
class VXSugarButton : public VXHoverButton {
public:
    explicit VXSugarButton(platform::Rect frame = {});

    VXSugarButtonCell& cell() const { return static_cast<VXSugarButtonCell&>(VXHoverButton::cell()); }

    // Spelled so: it reads and writes the cell's glow colour.
    const std::optional<platform::Color>& glowGolor() const { return cell().glowColor(); }
    void setGlowGolor(std::optional<platform::Color> color);
    platform::Color textColor() const { return cell().textColor(); }
    void setTextColor(platform::Color color);
    platform::Color backgroundColor() const { return cell().backgroundColor(); }
    void setBackgroundColor(platform::Color color);

    bool isFlipped() const override { return true; }
};
