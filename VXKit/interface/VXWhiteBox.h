#pragma once

#include "platform/ui/Box.h"

// A white rounded box (corner radius 12): a faint gradient from white 0.95 at the bottom to
// white at the top, with a 1-point line of black at 0.1 just inside its edge. The box's own
// border and title are not drawn.
class VXWhiteBox : public platform::Box {
public:
    static constexpr double kCornerRadius = 12;

    using platform::Box::Box;

    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;

protected:
    // A box of the same look without the edge line answers false.
    virtual bool drawsEdgeLine() const { return true; }
};
