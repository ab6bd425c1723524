#pragma once

#include "platform/ui/ImageView.h"

// An image view through which its window can be dragged (in a window movable by its
// background), where a plain image view keeps the press to itself.
class VXDraggableImageView : public platform::ImageView {
public:
    using platform::ImageView::ImageView;

    bool mouseDownCanMoveWindow() const override { return true; }
};
