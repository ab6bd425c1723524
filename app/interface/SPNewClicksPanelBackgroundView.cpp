#include "app/interface/SPNewClicksPanelBackgroundView.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"

void SPNewClicksPanelBackgroundView::drawRect(platform::Graphics& g, const platform::Rect&) {
    g.saveGraphicsState();
    g.clip(platform::BezierPath::roundedRect(bounds(), kCornerRadius, kCornerRadius));
    g.setFillColor(platform::Color::white(0.1));
    g.fillRect(bounds());
    g.restoreGraphicsState();
}
