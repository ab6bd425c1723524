#pragma once

#include "platform/ui/View.h"

// The clicks panel's content view: a dark rounded rectangle behind the buttons, with the classic
// look's gloss along the strip.
class SPNewClicksPanelBackgroundView : public platform::View {
public:
    static constexpr double kCornerRadius = 8;

    using View::View;
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
};
