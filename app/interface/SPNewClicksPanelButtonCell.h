#pragma once

#include "platform/ui/ButtonCell.h"

// The look of a clicks-panel button: the click symbol as a silhouette tinted by the state (white
// with a soft glow when on, pale blue under the pointer, grey otherwise, darker when disabled)
// over the dark panel, and a highlight behind it while the pointer is over an enabled button.
class SPNewClicksPanelButtonCell : public platform::ButtonCell {
public:
    // The grey of an off symbol, and of a disabled button's.
    static constexpr double kOffLevel = 0.4;
    static constexpr double kDisabledLevel = 0.2;
    // The silhouette's colour for the state; `pointerInside` counts only for an enabled button.
    static platform::Color symbolColor(bool on, bool enabled, bool pointerInside);

    void drawImage(platform::Graphics& g, const platform::Image& image, const platform::Rect& frame,
                   platform::View& controlView) override;
    void drawBezelWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;
};
