#include "platform/ui/ImageView.h"

#include "platform/ui/Graphics.h"

namespace platform {

void ImageView::setImage(std::optional<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setImageScaling(ImageScaling scaling) {
    scaling_ = scaling;
    setNeedsDisplay();
}

void ImageView::drawRect(Graphics& g, const Rect&) {
    if (!image_) return;
    const Rect at = imageRectFitted(image_->size(), bounds(), scaling_);
    if (!at.isEmpty()) g.drawImage(*image_, at);
}

bool ImageView::setProperty(std::string_view key, const Value& value) {
    if (key == "image") {
        const std::string* name = value.asString();
        if (!name) return false;
        std::optional<Image> named = Image::named(*name);
        if (!named) return false;
        setImage(std::move(named));
        return true;
    }
    if (key == "imageScaling") {
        const std::optional<int64_t> number =
            value.isNumber() ? value.integerValue() : std::nullopt;
        if (!number || *number < 0 ||
            *number > static_cast<int64_t>(ImageScaling::proportionallyUpOrDown))
            return false;
        setImageScaling(static_cast<ImageScaling>(*number));
        return true;
    }
    return View::setProperty(key, value);
}

}  // namespace platform
