#include "StatusIconArt.h"

#include "platform/ui/Graphics.h"

using namespace platform;

namespace {

constexpr double kWidth = 14, kHeight = 19;
constexpr double kLine = 1.2;

// The pointer's outline from its tip, which points up and to the left: 10.2 points tall.
BezierPath pointer(Point tip) {
    const Point shape[] = {{0, 0}, {0, -9.2}, {2.1, -7.2}, {3.5, -10.2}, {4.9, -9.6}, {3.5, -6.5}, {6.3, -6.5}};
    BezierPath outline;
    outline.moveTo({tip.x + shape[0].x, tip.y + shape[0].y});
    for (const Point& p : shape) outline.lineTo({tip.x + p.x, tip.y + p.y});
    outline.close();
    return outline;
}

void drawIcon(Graphics& g) {
    // The ring's top and the pointer's foot lie inside rows 1 to 17 (y up): with the icon centred
    // in the bar, three points from its top and its bottom.
    const double radius = 4.2;
    const Point tip{5.5, 17 - radius - kLine / 2};
    g.setLineWidth(kLine);
    g.setLineCap(LineCap::round);
    // The countdown: a faint track and the three quarters still to run.
    BezierPath track;
    track.appendOvalInRect(Rect(tip.x - radius, tip.y - radius, 2 * radius, 2 * radius));
    g.setStrokeColor(Color::black().withAlpha(0.35));
    g.stroke(track);
    BezierPath countdown;
    countdown.appendArc(tip, radius, 90, -180, true);
    g.setStrokeColor(Color::black());
    g.stroke(countdown);
    // The pointer in front: the ring cleared under it and a little around it, then its outline.
    const BezierPath arrow = pointer(tip);
    g.saveGraphicsState();
    g.setCompositeOperation(CompositeOperation::clear);
    g.setLineWidth(kLine * 3);
    g.setLineJoin(LineJoin::round);
    g.stroke(arrow);
    g.fill(arrow);
    g.restoreGraphicsState();
    g.setLineJoin(LineJoin::round);
    g.setStrokeColor(Color::black());
    g.stroke(arrow);
}

}  // namespace

bool StatusIconArt::writeStatusIcon(const std::string& folder) {
    for (int scale : {1, 2}) {
        Bitmap b(int(kWidth) * scale, int(kHeight) * scale);
        {
            Graphics g(b, Graphics::Orientation::yUp, scale);
            drawIcon(g);
        }
        if (!b.writePNG(folder + "/SPIconStatus" + (scale == 2 ? "@2x" : "") + ".png")) return false;
    }
    return true;
}
