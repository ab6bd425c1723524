#include "app/interface/SPNewClicksPanelBorderView.h"

#include "VXKit/VXPopupWindow.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPNewClicksPanelBackgroundView.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Graphics.h"

using platform::Color;
using platform::Rect;

void SPNewClicksPanelBorderView::drawRect(platform::Graphics& g, const Rect&) {
    constexpr double r = SPNewClicksPanelBackgroundView::kCornerRadius;
    const platform::BezierPath outline = platform::BezierPath::roundedRect(bounds(), r, r);
    g.saveGraphicsState();
    g.clip(outline);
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
        // The clip keeps the inner half of the stroke.
        g.setStrokeColor(Color::white(0.15));
        g.setLineWidth(2.0);
        g.stroke(outline);
    }
    g.restoreGraphicsState();
}
