#include "VXKit/interface/VXPopupWindowBorderView.h"

#include "VXKit/interface/VXNubWindow.h"
#include "VXKit/interface/VXPopupWindow.h"

#include "platform/ui/Graphics.h"

using platform::Color;
using platform::Rect;

void VXPopupWindowBorderView::drawRect(platform::Graphics& g, const Rect&) {
    if (!ownerWindow()) return;
    const platform::BezierPath& outline = ownerWindow()->nubWindowPath();
    const Rect box = ownerWindow()->boxFrame();
    g.saveGraphicsState();
    g.clip(outline);
    if (VXPopupWindow::classicStyle()) {
        const double half = box.height() * 0.5;
        const Rect upperHalf(box.minX(), box.minY() + half, box.width(), half);
        g.drawLinearGradient(platform::Gradient(Color::white(1, 0.06), Color::white(1, 0.35)), upperHalf, 90);
        // Only the inner half of the rim shows inside the clip.
        g.setStrokeColor(Color::white(0.1));
        g.setLineWidth(2);
        g.stroke(outline);
    } else {
        g.drawLinearGradient(platform::Gradient(Color::white(1, 0.02), Color::white(1, 0.07)), box, 90);
    }
    g.restoreGraphicsState();
}
