#pragma once

#include "VXKit/interface/VXDraggableImageView.h"

// The about box's image: a drag on it moves the box, like a drag on its background.
class QJDraggableImageView : public VXDraggableImageView {
public:
    using VXDraggableImageView::VXDraggableImageView;
};
