#include "app/interface/SPNewClicksPanelBorderView.h"

#include "VXKit/interface/VXPopupWindow.h"
#include "app/interface/SPNewClicksPanelBackgroundView.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"

void SPNewClicksPanelBorderView::drawRect(platform::Graphics& g, const platform::Rect&) {
    if (!VXPopupWindow::classicStyle()) return;
    constexpr double r = SPNewClicksPanelBackgroundView::kCornerRadius;
    const platform::BezierPath outline = platform::BezierPath::roundedRect(bounds(), r, r);
    g.saveGraphicsState();
    // The clip keeps the inner half of the stroke, drawn over the buttons' edges.
    g.clip(outline);
    g.setStrokeColor(platform::Color::white(0.15));
    g.setLineWidth(2.0);
    g.stroke(outline);
    g.restoreGraphicsState();
}
