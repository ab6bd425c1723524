#include "VXKit/VXSugarButtonCell.h"

#include "VXKit/VXHoverButton.h"

#include "platform/ui/Graphics.h"

using platform::Color;

namespace {

constexpr double kCornerRadius = 3;
constexpr double kHoverLightening = 0.1;
constexpr double kPressedDarkening = 0.35;
constexpr double kDimmedTitle = 0.4;

}  // namespace

VXSugarButtonCell::VXSugarButtonCell() {
    defaults();
}

void VXSugarButtonCell::defaults() {
    setButtonType(ButtonType::momentaryPushIn);
    setBezelStyle(kBezelRoundRect);
    backgroundColor_ = Color::white(0.1);
    textColor_ = Color::white(1.0);
    glowColor_.reset();
}

platform::Shadow VXSugarButtonCell::shadow() {
    return platform::Shadow{{0, 0}, 3.0, Color::white(0.0, 0.2)};
}

void VXSugarButtonCell::drawBezelWithFrame(platform::Graphics& g, const platform::Rect& frame,
                                           platform::View& controlView) {
    const auto* button = dynamic_cast<const VXHoverButton*>(&controlView);
    const Color fill = button && button->mouseIn()
                           ? backgroundColor_.highlightWithLevel(kHoverLightening)
                           : backgroundColor_;
    g.saveGraphicsState();
    g.clip(platform::BezierPath::roundedRect(frame, kCornerRadius, kCornerRadius));
    g.saveGraphicsState();
    g.setShadow(platform::Shadow{{0, -1.0}, 2.0, Color::white(0.0, 0.5)});
    g.setFillColor(fill);
    g.fillRect(frame);
    g.restoreGraphicsState();
    if (isHighlighted()) {
        g.setCompositeOperation(platform::CompositeOperation::sourceOver);
        g.setFillColor(Color::white(0.0, kPressedDarkening));
        g.fillRect(frame);
    }
    g.restoreGraphicsState();
}

void VXSugarButtonCell::drawImage(platform::Graphics& g, const platform::Image& image,
                                  const platform::Rect& frame, platform::View& controlView) {
    g.saveGraphicsState();
    g.setShadow(shadow());
    platform::ButtonCell::drawImage(g, image, frame.insetBy(2.0, 2.0), controlView);
    g.restoreGraphicsState();
}

// The base cell places the title (its font and alignment); the frame is what is answered.
platform::Rect VXSugarButtonCell::drawTitle(platform::Graphics& g, const std::string& title,
                                            const platform::Rect& frame,
                                            platform::View& controlView) {
    platform::ButtonCell::drawTitle(g, title, frame, controlView);
    return frame;
}

platform::TextAttributes VXSugarButtonCell::titleAttributes() const {
    platform::TextAttributes attributes = platform::ButtonCell::titleAttributes();
    attributes.color = interiorColor();
    attributes.shadow = glowColor_ ? platform::Shadow{{0, 0}, 3.0, *glowColor_} : shadow();
    return attributes;
}

Color VXSugarButtonCell::interiorColor() const {
    if (isEnabled() && !isHighlighted()) return textColor_;
    return textColor_.shadowWithLevel(kDimmedTitle);
}
