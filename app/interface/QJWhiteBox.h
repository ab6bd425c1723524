#pragma once

#include "VXKit/interface/VXWhiteBox.h"

// The about box's panel: the kit's white rounded box (radius 12, a faint gradient from white
// 0.95 at the bottom to white at the top) without its edge line.
class QJWhiteBox : public VXWhiteBox {
public:
    using VXWhiteBox::VXWhiteBox;

protected:
    bool drawsEdgeLine() const override { return false; }
};
