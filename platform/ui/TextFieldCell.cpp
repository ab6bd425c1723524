#include "platform/ui/TextFieldCell.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"

#include <cmath>

namespace platform {

std::string TextFieldCell::stringValue() const {
    platform::assertMainThread();
    if (formatter_) return formatter_->stringForObjectValue(objectValue_);
    if (const std::string* text = objectValue_.asString()) return *text;
    return objectValue_.isNull() ? std::string() : objectValue_.description();
}

std::string TextFieldCell::editingString() const {
    platform::assertMainThread();
    if (formatter_) return formatter_->editingStringForObjectValue(objectValue_);
    return stringValue();
}

void TextFieldCell::drawWithFrame(Graphics& g, const Rect& frame, View& controlView) {
    platform::assertMainThread();
    if (drawsBackground_) {
        g.saveGraphicsState();
        g.setFillColor(backgroundColor_);
        g.fillRect(frame);
        g.restoreGraphicsState();
    }
    drawInteriorWithFrame(g, frame, controlView);
}

void TextFieldCell::drawInteriorWithFrame(Graphics& g, const Rect& frame, View& /*controlView*/) {
    platform::assertMainThread();
    const std::string text = stringValue();
    if (text.empty()) return;
    const Size size = Graphics::sizeOfString(text, font());
    const Color color = isEnabled() ? textColor_ : textColor_.withAlpha(textColor_.alpha * 0.45);
    g.saveGraphicsState();
    g.clipToRect(frame);
    g.drawString(text, Point{frame.minX() + kTextMargin, std::round(frame.midY() - size.height / 2)}, font(), color);
    g.restoreGraphicsState();
}

Size TextFieldCell::cellSize() const {
    platform::assertMainThread();
    const Size text = Graphics::sizeOfString(stringValue(), font());
    return Size{text.width + 2 * kTextMargin, text.height + 2 * kTextMargin};
}

void TextFieldCell::editWithFrame(const Rect& frame, View&) { editingFrame_ = frame; }

void TextFieldCell::selectWithFrame(const Rect& frame, View&, size_t, size_t) { editingFrame_ = frame; }

void TextFieldCell::copySettingsTo(TextFieldCell& copy) const {
    copy.setEnabled(isEnabled());
    copy.setState(state());
    copy.setTitle(title());
    copy.setFont(font());
    copy.objectValue_ = objectValue_;
    copy.formatter_ = formatter_;
    copy.drawsBackground_ = drawsBackground_;
    copy.backgroundColor_ = backgroundColor_;
    copy.textColor_ = textColor_;
}

std::unique_ptr<TextFieldCell> TextFieldCell::clone() const {
    platform::assertMainThread();
    auto copy = std::make_unique<TextFieldCell>();
    copySettingsTo(*copy);
    return copy;
}

}  // namespace platform
