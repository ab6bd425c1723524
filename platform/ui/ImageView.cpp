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

void ImageView::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    willChangeValueForKey("enabled");
    enabled_ = enabled;
    didChangeValueForKey("enabled");
    setNeedsDisplay();
}

Value ImageView::property(std::string_view key) const {
    if (key == "tag") return tag_;
    if (key == "enabled") return enabled_;
    return View::property(key);
}

bool ImageView::setProperty(std::string_view key, const Value& value) {
    if (key == "tag" || key == "enabled") {
        // A bound setting that is missing reads as off.
        const std::optional<int64_t> number = value.isNull()     ? std::optional<int64_t>(0)
                                              : value.isNumber() ? value.integerValue()
                                                                 : std::nullopt;
        if (!number) return false;
        if (key == "tag") setTag(*number);
        else setEnabled(*number != 0);
        return true;
    }
    if (key == "image") {
        const std::string* name = value.asString();
        if (!name) return false;
        std::optional<Image> named = Image::named(*name);
        if (!named) return false;
        setImage(std::move(named));
        return true;
    }
    if (key == "imageScaling") {
        const std::optional<int64_t> number = value.isNumber() ? value.integerValue() : std::nullopt;
        if (!number || *number < 0 || *number > static_cast<int64_t>(ImageScaling::proportionallyUpOrDown))
            return false;
        setImageScaling(static_cast<ImageScaling>(*number));
        return true;
    }
    return View::setProperty(key, value);
}

}  // namespace platform
