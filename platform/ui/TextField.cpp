#include "platform/ui/TextField.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/InterfaceValues.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

TextField::TextField(Rect frame) : Control(std::make_unique<Cell>(), frame) {
    addDependentKey("value", {"stringValue"});
}

void TextField::setStringValue(std::string text) {
    platform::assertMainThread();
    willChangeValueForKey("stringValue");
    cell().setTitle(std::move(text));
    selected_ = false;
    didChangeValueForKey("stringValue");
    setNeedsDisplay();
}

void TextField::setObjectValue(const Value& value) {
    platform::assertMainThread();
    if (value.isNull()) return setStringValue({});
    if (const std::string* text = value.asString()) setStringValue(*text);
}

void TextField::setFont(Font font) {
    platform::assertMainThread();
    cell().setFont(font);
    setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
    platform::assertMainThread();
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setAlignment(TextAlignment alignment) {
    platform::assertMainThread();
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setDrawsBackground(bool draws) {
    platform::assertMainThread();
    drawsBackground_ = draws;
    setNeedsDisplay();
}

void TextField::setBackgroundColor(Color color) {
    platform::assertMainThread();
    backgroundColor_ = color;
    setNeedsDisplay();
}

void TextField::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    if (drawsBackground_) {
        g.setFillColor(backgroundColor_);
        g.fillRect(bounds());
    }
    // Disabled text is drawn in grey, as the desktop toolkit's disabled control text; text that is
    // grey already goes halfway to white, so that it too reads as disabled.
    const auto paler = [](double c) { return std::max(0.55, (c + 1) / 2); };
    const Color color =
        isEnabled() ? textColor_
                    : Color{paler(textColor_.red), paler(textColor_.green), paler(textColor_.blue), textColor_.alpha};
    g.drawString(stringValue(), bounds().insetBy(kTextMargin, 0), font(), color, alignment_);
}

void TextField::mouseDown(const Event& event) {
    platform::assertMainThread();
    if (!isSelectable() || !isEnabled()) return Responder::mouseDown(event);
    selected_ = true;
    if (Window* w = window()) w->makeFirstResponder(this);
    setNeedsDisplay();
}

void TextField::mouseDragged(const Event& event) {
    platform::assertMainThread();
    if (!isSelectable()) Responder::mouseDragged(event);
}

void TextField::mouseUp(const Event& event) {
    platform::assertMainThread();
    if (!isSelectable()) Responder::mouseUp(event);
}

Value TextField::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "stringValue") return stringValue();
    if (key == "editable") return isEditable();
    if (key == "selectable") return isSelectable();
    return Control::property(key);
}

// {"size": points, "bold": true or false}; the system face.
bool TextField::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "stringValue" || key == "value") {
        if (!value.isString() && !value.isNull()) return false;
        setObjectValue(value);
        return true;
    }
    if (key == "editable" || key == "selectable") {
        const std::optional<bool> on = value.boolValue();
        if (!on) return false;
        key == "editable" ? setEditable(*on) : setSelectable(*on);
        return true;
    }
    if (key == "fontSize") {
        const std::optional<double> size = value.doubleValue();
        if (!size || !(*size > 0 && *size <= 200)) return false;
        Font font = this->font();
        font.size = *size;
        setFont(font);
        return true;
    }
    if (key == "bold") {
        const std::optional<bool> bold = value.boolValue();
        if (!bold) return false;
        Font font = this->font();
        font.bold = *bold;
        setFont(font);
        return true;
    }
    if (key == "alignment") {
        const std::string* name = value.asString();
        if (!name) return false;
        if (*name == "left") setAlignment(TextAlignment::left);
        else if (*name == "center") setAlignment(TextAlignment::center);
        else if (*name == "right") setAlignment(TextAlignment::right);
        else return false;
        return true;
    }
    if (key == "textColor") {
        const std::optional<Color> color = colorFromInterfaceValue(value);
        if (!color) return false;
        setTextColor(*color);
        return true;
    }
    return Control::setProperty(key, value);
}

}  // namespace platform
