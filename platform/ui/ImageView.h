#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageScaling.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

// A view that shows an image, scaled into its bounds as its scaling says (proportionally down,
// centred, by default), at its opacity. Like the desktop toolkit's image view it is a control
// to the window: a press on it does not drag a window that moves by its background.
//
// Interface files: "image" (the name of a bundle image) and "imageScaling" (the number).
class ImageView : public View {
public:
    using View::View;

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image);
    ImageScaling imageScaling() const { return scaling_; }
    void setImageScaling(ImageScaling scaling);

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    bool mouseDownCanMoveWindow() const override { return false; }

    bool setProperty(std::string_view key, const Value& value) override;

private:
    std::optional<Image> image_;
    ImageScaling scaling_ = ImageScaling::proportionallyDown;
};

}  // namespace platform
