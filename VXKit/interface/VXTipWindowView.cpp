#include "VXKit/interface/VXTipWindowView.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/foundation/VXSystemInfo.h"

#include "platform/ui/Graphics.h"

void VXTipWindowView::setFont(platform::Font font) {
    font_ = font;
    setNeedsDisplay();
}

void VXTipWindowView::setText(std::string text) {
    text_ = std::move(text);
    setNeedsDisplay();
}

void VXTipWindowView::drawRect(platform::Graphics& g, const platform::Rect&) {
    g.setFillColor(VXSystemIsAtMost10_9() ? platform::Color{0.99, 0.99, 0.78, 1} : platform::Color::white(0.9));
    g.fillRect(bounds());
    const platform::Size size = platform::Graphics::sizeOfString(text_, font_);
    const platform::Rect at = VXRectCentredInSize(size, bounds().size);
    g.drawString(text_, at.origin, font_, platform::Color::black());
}
