#include "platform/ui/ButtonCell.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImageScaling.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kGap = 3;

bool isToggling(ButtonCell::ButtonType type) {
    using T = ButtonCell::ButtonType;
    return type == T::pushOnPushOff || type == T::toggle || type == T::switchButton || type == T::onOff;
}

}  // namespace

int ButtonCell::nextState() const {
    if (type_ == ButtonType::radio) return On;
    if (!isToggling(type_)) return state();
    switch (state()) {
        case On: return Off;
        case Off: return allowsMixedState() ? Mixed : On;
        default: return On;
    }
}

bool ButtonCell::showsAlternate() const {
    if (type_ == ButtonType::momentaryChange) return isHighlighted();
    const bool showsOn = type_ == ButtonType::toggle || type_ == ButtonType::switchButton ||
                         type_ == ButtonType::radio || type_ == ButtonType::onOff;
    return showsOn && state() == On;
}

bool ButtonCell::showsPressed() const {
    const bool lights = type_ == ButtonType::momentaryLight || type_ == ButtonType::momentaryPushIn ||
                        type_ == ButtonType::pushOnPushOff;
    if (lights && isHighlighted()) return true;
    return (type_ == ButtonType::pushOnPushOff || type_ == ButtonType::onOff) && state() == On;
}

const std::optional<Image>& ButtonCell::shownImage() const {
    return showsAlternate() && alternateImage_ ? alternateImage_ : image_;
}

const std::string& ButtonCell::shownTitle() const {
    return showsAlternate() && !alternateTitle_.empty() ? alternateTitle_ : title();
}

bool ButtonCell::hasImagePart() const { return shownImage().has_value() && imagePosition_ != ImagePosition::noImage; }

bool ButtonCell::hasTitlePart() const { return !shownTitle().empty() && imagePosition_ != ImagePosition::imageOnly; }

Rect ButtonCell::contentRect(const Rect& frame) const { return bordered_ ? frame.insetBy(2, 2) : frame; }

Rect ButtonCell::imageRectForBounds(const Rect& frame) const {
    if (!hasImagePart()) return {};
    const Size size = shownImage()->size();
    const Rect content = contentRect(frame);
    if (!hasTitlePart() || imagePosition_ == ImagePosition::imageOverlaps)
        return imageRectFitted(size, content, imageScaling_);
    const Size title = Graphics::sizeOfString(shownTitle(), titleAttributes().font);
    const double roomW = std::max(0.0, content.width() - title.width - kGap);
    const double roomH = std::max(0.0, content.height() - title.height - kGap);
    switch (imagePosition_) {
        case ImagePosition::imageLeft: {
            const Rect r =
                imageRectFitted(size, Rect(content.minX(), content.minY(), roomW, content.height()), imageScaling_);
            return Rect(content.minX(), r.minY(), r.width(), r.height());
        }
        case ImagePosition::imageRight: {
            const Rect r = imageRectFitted(size, Rect(content.maxX() - roomW, content.minY(), roomW, content.height()),
                                           imageScaling_);
            return Rect(content.maxX() - r.width(), r.minY(), r.width(), r.height());
        }
        // In the cell's own space, y up: the image above the title lies at the top.
        case ImagePosition::imageAbove: {
            const Rect r = imageRectFitted(size, Rect(content.minX(), content.maxY() - roomH, content.width(), roomH),
                                           imageScaling_);
            return Rect(r.minX(), content.maxY() - r.height(), r.width(), r.height());
        }
        case ImagePosition::imageBelow: {
            const Rect r =
                imageRectFitted(size, Rect(content.minX(), content.minY(), content.width(), roomH), imageScaling_);
            return Rect(r.minX(), content.minY(), r.width(), r.height());
        }
        default: return imageRectFitted(size, content, imageScaling_);
    }
}

Rect ButtonCell::titleRectForBounds(const Rect& frame) const {
    if (!hasTitlePart()) return {};
    const Rect content = contentRect(frame);
    if (!hasImagePart() || imagePosition_ == ImagePosition::imageOverlaps) return content;
    const Rect image = imageRectForBounds(frame);
    switch (imagePosition_) {
        case ImagePosition::imageLeft:
            return Rect(image.maxX() + kGap, content.minY(), std::max(0.0, content.maxX() - image.maxX() - kGap),
                        content.height());
        case ImagePosition::imageRight:
            return Rect(content.minX(), content.minY(), std::max(0.0, image.minX() - kGap - content.minX()),
                        content.height());
        case ImagePosition::imageAbove:
            return Rect(content.minX(), content.minY(), content.width(),
                        std::max(0.0, image.minY() - kGap - content.minY()));
        case ImagePosition::imageBelow:
            return Rect(content.minX(), image.maxY() + kGap, content.width(),
                        std::max(0.0, content.maxY() - image.maxY() - kGap));
        default: return content;
    }
}

void ButtonCell::drawWithFrame(Graphics& g, const Rect& frame, View& controlView) {
    if (type_ == ButtonType::switchButton || type_ == ButtonType::radio) {
        drawMarkWithFrame(g, frame, controlView);
        return;
    }
    if (bordered_) drawBezelWithFrame(g, frame, controlView);
    if (hasImagePart()) drawImage(g, *shownImage(), imageRectForBounds(frame), controlView);
    if (hasTitlePart()) drawTitle(g, shownTitle(), titleRectForBounds(frame), controlView);
}

Rect ButtonCell::markRectForBounds(const Rect& frame) const {
    return Rect(frame.minX() + 1, std::round(frame.midY() - kMarkSize / 2), kMarkSize, kMarkSize);
}

void ButtonCell::drawMarkWithFrame(Graphics& g, const Rect& frame, View& controlView) {
    const Rect mark = markRectForBounds(frame).insetBy(0.5, 0.5);
    const bool radio = type_ == ButtonType::radio;
    const BezierPath outline = radio ? BezierPath::ovalInRect(mark) : BezierPath::roundedRect(mark, 3, 3);
    const bool on = state() != Off;
    const Color accent{0.16, 0.45, 0.92, isEnabled() ? 1.0 : 0.45};
    g.saveGraphicsState();
    g.setFillColor(on ? accent : Color::white(isHighlighted() ? 0.85 : 1));
    g.fill(outline);
    g.setStrokeColor(on ? accent.shadowWithLevel(0.2) : Color::white(isEnabled() ? 0.55 : 0.75));
    g.setLineWidth(1);
    g.stroke(outline);
    if (on) {
        g.setStrokeColor(Color::white(1));
        g.setFillColor(Color::white(1));
        g.setLineWidth(2);
        g.setLineCap(LineCap::round);
        g.setLineJoin(LineJoin::round);
        const Rect in = mark.insetBy(3.5, 3.5);
        if (radio) {
            g.fill(BezierPath::ovalInRect(mark.insetBy(4.5, 4.5)));
        } else if (state() == Mixed) {
            g.strokeLine(Point{in.minX(), in.midY()}, Point{in.maxX(), in.midY()});
        } else {
            // A tick, drawn the same way up in flipped and unflipped views.
            const bool flipped = controlView.isFlipped();
            auto at = [&](double fx, double fy) {
                return Point{in.minX() + fx * in.width(),
                             flipped ? in.maxY() - fy * in.height() : in.minY() + fy * in.height()};
            };
            BezierPath tick;
            tick.moveTo(at(0, 0.5));
            tick.lineTo(at(0.38, 0.1));
            tick.lineTo(at(1, 0.95));
            g.stroke(tick);
        }
    }
    g.restoreGraphicsState();
    if (title().empty()) return;
    const TextAttributes attributes = titleAttributes();
    const Size size = Graphics::sizeOfString(title(), attributes.font);
    const double x = mark.maxX() + 6;
    const double y = std::round(frame.midY() - size.height / 2);
    g.drawString(title(), Point{x, y}, attributes.font, attributes.color);
}

void ButtonCell::drawBezelWithFrame(Graphics& g, const Rect& frame, View&) {
    const Rect box = frame.insetBy(0.5, 0.5);
    const double radius = bezelStyle_ == kBezelRoundRect ? box.height() / 2 : 4;
    const BezierPath path = BezierPath::roundedRect(box, radius, radius);
    g.saveGraphicsState();
    g.setFillColor(Color::white(showsPressed() ? 0.74 : 0.97));
    g.fill(path);
    g.setStrokeColor(Color::white(isEnabled() ? 0.55 : 0.75));
    g.setLineWidth(1);
    g.stroke(path);
    g.restoreGraphicsState();
}

void ButtonCell::drawImage(Graphics& g, const Image& image, const Rect& frame, View&) {
    g.drawImage(image, frame, isEnabled() ? 1.0 : 0.5);
}

Rect ButtonCell::drawTitle(Graphics& g, const std::string& title, const Rect& frame, View&) {
    const TextAttributes attributes = titleAttributes();
    const Size size = Graphics::sizeOfString(title, attributes.font);
    const Rect at(std::round(frame.midX() - size.width / 2), std::round(frame.midY() - size.height / 2), size.width,
                  size.height);
    g.saveGraphicsState();
    if (attributes.shadow) g.setShadow(attributes.shadow);
    g.drawString(title, at.origin, attributes.font, attributes.color);
    g.restoreGraphicsState();
    return at;
}

TextAttributes ButtonCell::titleAttributes() const {
    return TextAttributes{font(), isEnabled() ? Color::black() : Color::white(0.55), std::nullopt};
}

}  // namespace platform
