#include "platform/ui/Button.h"

namespace platform {

Button::Button(Rect frame) : Button(std::make_unique<ButtonCell>(), frame) {}

Button::Button(std::unique_ptr<ButtonCell> cell, Rect frame)
    : Control(cell ? std::move(cell) : std::make_unique<ButtonCell>(), frame) {
    addDependentKey("state", {"value"});
}

void Button::setTitle(std::string title) {
    cell().setTitle(std::move(title));
    setNeedsDisplay();
}

void Button::setImage(std::optional<Image> image) {
    cell().setImage(std::move(image));
    setNeedsDisplay();
}

void Button::setAlternateImage(std::optional<Image> image) {
    cell().setAlternateImage(std::move(image));
    setNeedsDisplay();
}

void Button::setBordered(bool bordered) {
    cell().setBordered(bordered);
    setNeedsDisplay();
}

void Button::setImagePosition(ButtonCell::ImagePosition position) {
    cell().setImagePosition(position);
    setNeedsDisplay();
}

Value Button::property(std::string_view key) const {
    if (key == "title") return title();
    if (key == "state") return state();
    return Control::property(key);
}

bool Button::setProperty(std::string_view key, const Value& value) {
    if (key == "title") {
        if (!value.isString() && !value.isNull()) return false;
        setTitle(value.asString() ? *value.asString() : std::string());
        return true;
    }
    if (key == "state") return Control::setProperty("value", value);
    if (key == "buttonType") {
        const std::optional<int64_t> type = value.integerValue();
        if (!type || *type < 0 || *type > static_cast<int>(ButtonCell::ButtonType::momentaryPushIn)) return false;
        setButtonType(static_cast<ButtonCell::ButtonType>(*type));
        return true;
    }
    return Control::setProperty(key, value);
}

}  // namespace platform
