#include "VXKit/interface/VXBubbleWindowView.h"

#include "VXKit/interface/VXNubWindow.h"

#include "platform/ui/Graphics.h"

using platform::Color;

void VXBubbleWindowView::drawRect(platform::Graphics& g, const platform::Rect&) {
    g.saveGraphicsState();
    g.setCompositeOperation(platform::CompositeOperation::clear);
    g.fillRect(bounds());
    g.restoreGraphicsState();
    if (!ownerWindow()) return;
    const platform::BezierPath& outline = ownerWindow()->nubWindowPath();
    g.drawLinearGradient(platform::Gradient(Color::white(0.871), Color::white(1.0)), outline, 90);
    // Stroked twice as wide as the rim and clipped to the outline, so that the rim lies inside.
    g.saveGraphicsState();
    g.clip(outline);
    g.setStrokeColor(Color::white(1.0, 0.5));
    g.setLineWidth(2);
    g.stroke(outline);
    g.restoreGraphicsState();
}
