#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageScaling.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <optional>

namespace platform {

// A view that shows an image, scaled into its bounds as its scaling says (proportionally down,
// centred, by default), at its opacity. Like the desktop toolkit's image view it is a control
// to the window: a press on it does not drag a window that moves by its background.
//
// Interface files: "image" (the name of a bundle image), "imageScaling" (the number), "tag" and
// "enabled".
class ImageView : public View {
public:
    using View::View;

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image);
    ImageScaling imageScaling() const { return scaling_; }
    void setImageScaling(ImageScaling scaling);

    // As a control's: a tag to tell image views apart, and an enabled flag (observable) that
    // its owner may show.
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    bool mouseDownCanMoveWindow() const override { return false; }

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

private:
    int64_t tag_ = 0;
    bool enabled_ = true;
    std::optional<Image> image_;
    ImageScaling scaling_ = ImageScaling::proportionallyDown;
};

}  // namespace platform
