#include "VXKit/interface/VXBubbleCloseButton.h"

#include "platform/ui/Image.h"

VXBubbleCloseButton::VXBubbleCloseButton(platform::Rect frame) : VXImageButton(frame) { setImagesForFrame(frame); }

void VXBubbleCloseButton::setImagesForFrame(platform::Rect) {
    setTintColor(platform::Color::white(0.5));
    const std::optional<platform::Image> cross = platform::Image::named(kImageName);
    setImage(cross);
    setAlternateImage(cross);
}
