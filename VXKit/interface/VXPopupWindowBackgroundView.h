#pragma once

#include "VXKit/interface/VXNubWindowView.h"

// The content view of a pop-up window: the dark fill inside the outline; the buttons are its
// subviews and take the clicks over them, although the gloss lies above them.
class VXPopupWindowBackgroundView : public VXNubWindowView {
public:
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
    platform::View* hitTest(platform::Point pointInSuperview) override;
};
