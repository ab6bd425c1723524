#pragma once

#include "platform/ui/ButtonCell.h"

// The cell of a HUD-style clicks-panel button: the platform's own image drawing, with the
// symbol kept 8% in from each side.
class SPClicksPanelButtonCell : public platform::ButtonCell {
public:
    static constexpr double kSymbolInset = 0.08;

    void drawImage(platform::Graphics& g, const platform::Image& image, const platform::Rect& frame,
                   platform::View& controlView) override;
};
