#include "app/interface/SPImageAndTextCell.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"

#include <cmath>

std::optional<double> SPImageAndTextCell::imageWidth() const {
    if (!image_) return std::nullopt;
    const platform::Size size = image_->size();
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    return kImageHeight * size.width / size.height;
}

platform::Rect SPImageAndTextCell::imageRectForFrame(const platform::Rect& frame, bool flipped) const {
    const double w = imageWidth().value_or(0);
    const double inset = std::ceil((frame.height() - kImageHeight) / 2);
    // The same distance from the frame's top edge either way up.
    const double y = flipped ? frame.minY() + inset : frame.maxY() - inset - kImageHeight;
    return platform::Rect(frame.minX() + kGap, y, w, kImageHeight);
}

platform::Rect SPImageAndTextCell::textRectForFrame(const platform::Rect& frame) const {
    const double slice = std::min(frame.width(), imageWidth().value_or(0) + kGap);
    return platform::Rect(frame.minX() + slice, frame.minY(), frame.width() - slice, frame.height());
}

void SPImageAndTextCell::drawWithFrame(platform::Graphics& g, const platform::Rect& frame,
                                       platform::View& controlView) {
    if (std::optional<double> w = imageWidth()) {
        if (drawsBackground()) {
            g.saveGraphicsState();
            g.setFillColor(backgroundColor());
            g.fillRect(platform::Rect(frame.minX(), frame.minY(), std::min(frame.width(), *w + kGap), frame.height()));
            g.restoreGraphicsState();
        }
        g.drawImage(*image_, imageRectForFrame(frame, controlView.isFlipped()), 1.0,
                    platform::CompositeOperation::sourceOver);
    }
    g.saveGraphicsState();
    g.setImageInterpolation(platform::ImageInterpolation::high);
    platform::TextFieldCell::drawWithFrame(g, imageWidth() ? textRectForFrame(frame) : frame, controlView);
    g.restoreGraphicsState();
}

platform::Size SPImageAndTextCell::cellSize() const {
    platform::Size size = platform::TextFieldCell::cellSize();
    size.width += imageWidth().value_or(0) + kGap;
    return size;
}

void SPImageAndTextCell::editWithFrame(const platform::Rect& frame, platform::View& controlView) {
    platform::TextFieldCell::editWithFrame(textRectForFrame(frame), controlView);
}

void SPImageAndTextCell::selectWithFrame(const platform::Rect& frame, platform::View& controlView, size_t start,
                                         size_t length) {
    platform::TextFieldCell::selectWithFrame(textRectForFrame(frame), controlView, start, length);
}

std::unique_ptr<platform::TextFieldCell> SPImageAndTextCell::clone() const {
    auto copy = std::make_unique<SPImageAndTextCell>();
    copySettingsTo(*copy);
    copy->image_ = image_;
    return copy;
}
