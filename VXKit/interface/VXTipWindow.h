#pragma once

#include "VXKit/interface/VXTipWindowView.h"

#include "platform/foundation/Geometry.h"
#include "platform/ui/Panel.h"

#include <memory>
#include <string>

// A small tip near the pointer: a borderless, non-activating panel that never takes the mouse,
// one line of 11-point text, below the pointer and turned away from the bottom and right edges
// of the screens. It stands one level above the pop-up window. Its owner shows it by ordering
// it front and fading it in; a fade out leaves it ordered in, invisible.
class VXTipWindow : public platform::Panel {
public:
    static constexpr double kHeight = 20;
    // How far below the pointer the tip's top edge lies, and how near the bottom edge of a
    // screen the pointer turns it above.
    static constexpr double kDropBelow = 40;
    static constexpr double kRaiseAbove = 5;
    static constexpr double kTextMargin = 6;

    VXTipWindow();

    // The font of every tip window.
    static platform::Font tipFont();

    // Shows the text and places the window for a pointer at the location (screen
    // coordinates), drawing it at once.
    void prepareWithText(std::string text, platform::Point location);

    VXTipWindowView& tipView() const { return *view_; }

private:
    std::shared_ptr<VXTipWindowView> view_;
};
