#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/TextFieldCell.h"

#include <optional>

// A table cell that draws a small image left of its text: the image at a height of 16 (its
// width scaled to match) with a 3-point gap before it, the text in the rest. Editing starts where
// the text is drawn. An image with no width or no height counts as none. Copies share the image
// (images are values whose pixels are shared).
class SPImageAndTextCell : public platform::TextFieldCell {
public:
    static constexpr double kImageHeight = 16;
    static constexpr double kGap = 3;

    const std::optional<platform::Image>& image() const { return image_; }
    void setImage(std::optional<platform::Image> image) { image_ = std::move(image); }

    // The width the image takes at the cell's height of 16, or nothing without a usable image.
    std::optional<double> imageWidth() const;
    // Where the image is drawn in a frame (flipped or not, the same rows from the frame's top).
    platform::Rect imageRectForFrame(const platform::Rect& frame, bool flipped) const;
    // The frame less the image's slice.
    platform::Rect textRectForFrame(const platform::Rect& frame) const;

    void drawWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;
    platform::Size cellSize() const override;
    void editWithFrame(const platform::Rect& frame, platform::View& controlView) override;
    void selectWithFrame(const platform::Rect& frame, platform::View& controlView, size_t start,
                         size_t length) override;
    std::unique_ptr<platform::TextFieldCell> clone() const override;

private:
    std::optional<platform::Image> image_;
};
