#include "VXKit/interface/VXSugarButtonCell.h"

#include "VXKit/interface/VXHoverButton.h"

#include "platform/ui/Graphics.h"

#include <algorithm>

using platform::Color;

namespace {

constexpr double kCornerRadius = 3;
constexpr double kHoverLightening = 0.1;
constexpr double kPressedDarkening = 0.35;
constexpr double kDimmedTitle = 0.4;
// Room left around the body inside the button for its drop shadow.
constexpr double kShadowRoom = 2;

}  // namespace

VXSugarButtonCell::VXSugarButtonCell() { defaults(); }

void VXSugarButtonCell::defaults() {
    setButtonType(ButtonType::momentaryPushIn);
    setBezelStyle(kBezelRoundRect);
    backgroundColor_ = Color::white(0.1);
    textColor_ = Color::white(1.0);
    glowColor_.reset();
}

platform::Shadow VXSugarButtonCell::shadow() { return platform::Shadow{{0, 0}, 3.0, Color::white(0.0, 0.2)}; }

void VXSugarButtonCell::drawBezelWithFrame(platform::Graphics& g, const platform::Rect& frame,
                                           platform::View& controlView) {
    const auto* button = dynamic_cast<const VXHoverButton*>(&controlView);
    // A disabled button does not answer the pointer.
    const bool lit = button && button->mouseIn() && isEnabled();
    const Color fill = lit ? backgroundColor_.highlightWithLevel(kHoverLightening) : backgroundColor_;
    const platform::BezierPath body = platform::BezierPath::roundedRect(bodyRect(frame), kCornerRadius, kCornerRadius);
    // The shadow falls outside the body, so the body is filled unclipped under it; the view's
    // own bounds keep room for it.
    g.saveGraphicsState();
    g.setShadow(platform::Shadow{{0, -1.0}, 2.0, Color::white(0.0, 0.5)});
    g.setFillColor(fill);
    g.fill(body);
    g.restoreGraphicsState();
    if (isHighlighted()) {
        g.saveGraphicsState();
        g.clip(body);
        g.setCompositeOperation(platform::CompositeOperation::sourceOver);
        g.setFillColor(Color::white(0.0, kPressedDarkening));
        g.fillRect(frame);
        g.restoreGraphicsState();
    }
}

platform::Rect VXSugarButtonCell::bodyRect(const platform::Rect& frame) {
    // The shadow reaches about its blur beyond the body, one point further down (the button is
    // flipped: down is towards maxY).
    return platform::Rect(frame.minX() + kShadowRoom, frame.minY() + kShadowRoom - 1,
                          std::max(0.0, frame.width() - 2 * kShadowRoom),
                          std::max(0.0, frame.height() - 2 * kShadowRoom));
}

void VXSugarButtonCell::drawImage(platform::Graphics& g, const platform::Image& image, const platform::Rect& frame,
                                  platform::View& controlView) {
    g.saveGraphicsState();
    g.setShadow(shadow());
    platform::ButtonCell::drawImage(g, image, frame.insetBy(2.0, 2.0), controlView);
    g.restoreGraphicsState();
}

// The base cell places the title (its font and alignment); the frame is what is answered.
platform::Rect VXSugarButtonCell::drawTitle(platform::Graphics& g, const std::string& title,
                                            const platform::Rect& frame, platform::View& controlView) {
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
