#pragma once

#include "platform/ui/ButtonCell.h"

// The cell of every pop-up button: draws the button clipped to its pop-up's outline, with the
// highlight while it is the active button and its image tinted in the pop-up's colours.
class VXPopupWindowButtonCell : public platform::ButtonCell {
public:
    void drawWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;
    // The title is what assistive applications read.
    std::string accessibilityTitle() const { return title(); }
};
