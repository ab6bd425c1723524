#pragma once

#include "VXKit/interface/VXNubWindowView.h"

// The gloss over a pop-up's buttons: a light gradient (and, in the classic style, a dark rim)
// inside the outline.
class VXPopupWindowBorderView : public VXNubWindowView {
public:
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
};
