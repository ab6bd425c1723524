#include "platform/ui/Box.h"

#include "platform/ui/Graphics.h"

namespace platform {

namespace {

const Font kTitleFont = Font::system(11);

}  // namespace

void Box::setTitle(std::string title) {
    title_ = std::move(title);
    setNeedsDisplay();
}

void Box::setBorderColor(Color color) {
    borderColor_ = color;
    setNeedsDisplay();
}

void Box::drawRect(Graphics& g, const Rect&) {
    Rect border = bounds();
    if (!title_.empty()) {
        const Size size = Graphics::sizeOfString(title_, kTitleFont);
        const double top = isFlipped() ? 0 : border.maxY() - size.height;
        g.drawString(title_, Point{kCornerRadius, top}, kTitleFont, Color::black().withAlpha(0.85));
        border = isFlipped() ? Rect(border.minX(), size.height + 2, border.width(), border.height() - size.height - 2)
                             : Rect(border.minX(), border.minY(), border.width(), border.height() - size.height - 2);
    }
    g.saveGraphicsState();
    g.setStrokeColor(borderColor_);
    g.setLineWidth(1);
    g.stroke(BezierPath::roundedRect(border.insetBy(0.5, 0.5), kCornerRadius, kCornerRadius));
    g.restoreGraphicsState();
}

Value Box::property(std::string_view key) const {
    if (key == "title") return title_;
    return View::property(key);
}

bool Box::setProperty(std::string_view key, const Value& value) {
    if (key == "title") {
        if (!value.isString() && !value.isNull()) return false;
        setTitle(value.asString() ? *value.asString() : std::string());
        return true;
    }
    return View::setProperty(key, value);
}

}  // namespace platform
