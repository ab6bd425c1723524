#include "VXKit/interface/VXWhiteBox.h"

#include "platform/ui/Graphics.h"

void VXWhiteBox::drawRect(platform::Graphics& g, const platform::Rect&) {
    using platform::Color;
    const platform::BezierPath path = platform::BezierPath::roundedRect(bounds(), kCornerRadius, kCornerRadius);
    g.drawLinearGradient(platform::Gradient(Color::white(0.95), Color::white(1.0)), path, 90);
    if (!drawsEdgeLine()) return;
    // A 2-point line clipped to the path: only its inner half shows.
    g.saveGraphicsState();
    g.clip(path);
    g.setStrokeColor(Color::black().withAlpha(0.1));
    g.setLineWidth(2);
    g.stroke(path);
    g.restoreGraphicsState();
}
