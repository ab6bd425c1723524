#include "app/interface/SPNewClicksPanelBackgroundView.h"

#include "VXKit/interface/VXPopupWindow.h"
#include "app/engine/SPPrefsKeys.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Graphics.h"

using platform::Color;
using platform::Rect;

void SPNewClicksPanelBackgroundView::drawRect(platform::Graphics& g, const Rect&) {
    g.saveGraphicsState();
    g.clip(platform::BezierPath::roundedRect(bounds(), kCornerRadius, kCornerRadius));
    g.setFillColor(Color::white(0.1));
    g.fillRect(bounds());
    // The classic look's gloss lies under the buttons, so that it does not wash out the
    // highlight of the button under the pointer or the symbols in its reach.
    if (VXPopupWindow::classicStyle()) {
        const Rect b = bounds();
        const Color faint = Color::white(1.0, 0.06), bright = Color::white(1.0, 0.35);
        if (platform::UserDefaults::standard().integerForKey(SPPrefsKeyName(SPPrefsKey::ClicksPanelStyle)) == 1) {
            g.drawLinearGradient(platform::Gradient(faint, bright),
                                 Rect(b.minX(), b.minY() + b.height() / 2, b.width(), b.height() / 2), 90);
        } else {
            g.drawLinearGradient(platform::Gradient(bright, faint),
                                 Rect(b.minX(), b.minY(), b.width() * 0.35, b.height()), 0);
        }
    }
    g.restoreGraphicsState();
}
