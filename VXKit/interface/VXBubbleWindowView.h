#pragma once

#include "VXKit/interface/VXNubWindowView.h"

// The background of every bubble window: its window's outline filled with a soft grey-to-white
// gradient, bottom to top, with a light rim just inside the edge.
class VXBubbleWindowView : public VXNubWindowView {
public:
    using VXNubWindowView::VXNubWindowView;

    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
};
