#pragma once

#include "VXKit/interface/VXImageButton.h"

// The small grey cross that closes a bubble window (the image "VX_XIcon").
class VXBubbleCloseButton : public VXImageButton {
public:
    static constexpr const char* kImageName = "VX_XIcon";

    explicit VXBubbleCloseButton(platform::Rect frame = {});

    // Grey tint, the cross as image and as pressed image.
    void setImagesForFrame(platform::Rect frame);
};
