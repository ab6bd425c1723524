#include "platform/ui/Button.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <map>

namespace platform {

namespace {

template <class Enum>
std::optional<Enum> namedValue(const Value& value, const std::map<std::string, Enum, std::less<>>& names) {
    const std::string* name = value.asString();
    if (!name) return std::nullopt;
    auto it = names.find(*name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

const std::map<std::string, ButtonCell::ButtonType, std::less<>> kButtonTypes = {
    {"push", ButtonCell::ButtonType::momentaryPushIn}, {"toggle", ButtonCell::ButtonType::toggle},
    {"switch", ButtonCell::ButtonType::switchButton},  {"radio", ButtonCell::ButtonType::radio},
    {"onOff", ButtonCell::ButtonType::onOff},          {"momentaryChange", ButtonCell::ButtonType::momentaryChange},
};

const std::map<std::string, ButtonCell::ImagePosition, std::less<>> kImagePositions = {
    {"none", ButtonCell::ImagePosition::noImage},           {"only", ButtonCell::ImagePosition::imageOnly},
    {"left", ButtonCell::ImagePosition::imageLeft},         {"right", ButtonCell::ImagePosition::imageRight},
    {"below", ButtonCell::ImagePosition::imageBelow},       {"above", ButtonCell::ImagePosition::imageAbove},
    {"overlaps", ButtonCell::ImagePosition::imageOverlaps},
};

}  // namespace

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

void Button::keyDown(const Event& event) {
    platform::assertMainThread();
    const EventFlags chord = kEventFlagMaskCommand | kEventFlagMaskControl | kEventFlagMaskAlternate;
    if (event.integerValueField(kKeyboardEventKeycode) == kKeyCodeSpace && !(event.flags() & chord)) {
        performClick();
        return;
    }
    Control::keyDown(event);
}

bool Button::hasKeyFocus() const {
    const Window* w = window();
    return w && w->firstResponder() == this;
}

void Button::drawRect(Graphics& g, const Rect& dirtyRect) {
    Control::drawRect(g, dirtyRect);
    if (!hasKeyFocus()) return;
    // The desktop's focus ring: a soft blue outline just inside the bounds.
    g.saveGraphicsState();
    g.setStrokeColor({0.23, 0.51, 0.96, 0.85});
    g.setLineWidth(2);
    g.stroke(BezierPath::roundedRect(bounds().insetBy(1, 1), 3, 3));
    g.restoreGraphicsState();
}

Value Button::boundValueOfState(int state, const Value& current) const {
    if (cell().buttonType() == ButtonCell::ButtonType::switchButton) return Value(state != 0);
    return Control::boundValueOfState(state, current);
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
        auto type = namedValue(value, kButtonTypes);
        if (!type) return false;
        setButtonType(*type);
        setNeedsDisplay();
        return true;
    }
    if (key == "imagePosition") {
        auto position = namedValue(value, kImagePositions);
        if (!position) return false;
        setImagePosition(*position);
        return true;
    }
    if (key == "image") {
        const std::string* name = value.asString();
        if (!name) return false;
        std::optional<Image> image = Image::named(*name);
        if (!image) return false;
        setImage(std::move(image));
        return true;
    }
    if (key == "bezelStyle") {
        const std::optional<int64_t> style = value.isNumber() ? value.integerValue() : std::nullopt;
        if (!style) return false;
        cell().setBezelStyle(static_cast<int>(*style));
        setNeedsDisplay();
        return true;
    }
    if (key == "bordered") {
        std::optional<bool> bordered = value.boolValue();
        if (!bordered) return false;
        setBordered(*bordered);
        return true;
    }
    return Control::setProperty(key, value);
}

}  // namespace platform
