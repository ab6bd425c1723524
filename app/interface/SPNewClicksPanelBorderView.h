#pragma once

#include "platform/ui/View.h"

// The overlay above the clicks panel's buttons: with the classic look, a dark rim just inside the
// strip's edge (the gloss is the background's); otherwise it draws nothing. Passes every press
// through to the buttons.
class SPNewClicksPanelBorderView : public platform::View {
public:
    using View::View;
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
    // An overlay only: the buttons beneath take the presses.
    platform::View* hitTest(platform::Point) override { return nullptr; }
};
