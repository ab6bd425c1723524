#include "VXKit/interface/VXImageButtonCell.h"

#include "VXKit/interface/VXHoverButton.h"

#include "platform/ui/Graphics.h"

double VXImageButtonCell::opacityIn(const platform::View& controlView) const {
    if (!isEnabled()) return kDisabledOpacity;
    if (isHighlighted()) return kRestOpacity;
    const auto* button = dynamic_cast<const VXHoverButton*>(&controlView);
    return button && button->mouseIn() ? kHoverOpacity : kRestOpacity;
}

// Always the control view's bounds, whatever frame the caller gives.
void VXImageButtonCell::drawWithFrame(platform::Graphics& g, const platform::Rect&, platform::View& controlView) {
    const std::optional<platform::Image>& image = state() != Off ? alternateImage() : this->image();
    if (!image) return;
    const platform::Rect bounds = controlView.bounds();
    const double opacity = opacityIn(controlView);
    if (!tintColor_) {
        g.drawImage(*image, bounds, opacity, platform::CompositeOperation::sourceOver);
        return;
    }
    // Punch the image's shape out of what is there, then paint the tint beneath: only the
    // cleared shape (and whatever was transparent) takes it.
    g.saveGraphicsState();
    g.drawImage(*image, bounds, 1, platform::CompositeOperation::destinationOut);
    g.setCompositeOperation(platform::CompositeOperation::destinationOver);
    g.setFillColor(tintColor_->highlightWithLevel(1 - opacity));
    g.fillRect(bounds);
    g.restoreGraphicsState();
}
