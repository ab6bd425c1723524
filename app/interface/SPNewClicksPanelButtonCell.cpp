#include "app/interface/SPNewClicksPanelButtonCell.h"

#include "VXKit/foundation/VXGeometry.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "app/interface/SPNewClicksPanelButton.h"

#include "platform/ui/Graphics.h"

#include <algorithm>

using platform::Color;
using platform::Rect;

namespace {

constexpr double kSymbolInset = 0.03;
// The on symbol's glow, by the button's smaller side: wide and bright enough to be seen around
// a thin symbol at the smallest size.
constexpr double kGlowBlur = 0.25;
constexpr double kGlowAlpha = 0.8;

}  // namespace

Color SPNewClicksPanelButtonCell::symbolColor(bool on, bool enabled, bool pointerInside) {
    if (on) return Color::white(1.0);
    if (enabled && pointerInside) return Color{0.9, 0.9, 1.0, 1.0};
    // On the strip's 0.1 grey an off symbol stands out about 3 to 1, as a control's shape must;
    // the on symbol (white, with its glow) and the hovered one stand out far more.
    return Color::white(enabled ? kOffLevel : kDisabledLevel);
}

void SPNewClicksPanelButtonCell::drawImage(platform::Graphics& g, const platform::Image& image, const Rect& frame,
                                           platform::View& controlView) {
    const Rect symbol = frame.insetBy(frame.width() * kSymbolInset, frame.height() * kSymbolInset);
    const bool on = state() == On;
    g.saveGraphicsState();
    if (on) {
        const double blur = kGlowBlur * std::min(frame.width(), frame.height());
        g.setShadow(platform::Shadow{{0, 0}, blur, Color::white(1.0, kGlowAlpha)});
    }
    // Punch the symbol's shape out of the panel beneath, then fill only the hole (and, when on,
    // the halo the shadow punched around it) with the colour.
    g.drawImage(image, symbol, 1.0, platform::CompositeOperation::destinationOut);
    g.setFillColor(symbolColor(on, isEnabled(), VXMouseIsInView(&controlView)));
    g.setCompositeOperation(platform::CompositeOperation::destinationOver);
    g.fillRect(symbol);
    g.restoreGraphicsState();
}

void SPNewClicksPanelButtonCell::drawBezelWithFrame(platform::Graphics& g, const Rect& frame,
                                                    platform::View& controlView) {
    const auto* button = dynamic_cast<const SPNewClicksPanelButton*>(&controlView);
    const bool flashing = button && button->flashState() != 0;
    if (!isEnabled() || flashing || !VXMouseIsInView(&controlView)) return;
    g.saveGraphicsState();
    g.setFillColor(isHighlighted() ? Color::white(0.05) : VXPopupWindow::popupHighlightBackgroundColor());
    g.fillRect(frame);
    g.restoreGraphicsState();
}
