#include "AppIconArt.h"

#include "platform/ui/Graphics.h"

using namespace platform;

namespace {

constexpr double kSide = 64;

void drawIcon(Graphics& g) {
    // The tile: the clicks panel's dark grey, lighter at the top, with a faint rim.
    const BezierPath tile = BezierPath::roundedRect(Rect(4, 4, kSide - 8, kSide - 8), 13, 13);
    g.drawLinearGradient(Gradient(Color::white(0.06), Color::white(0.24)), tile, 90);
    g.saveGraphicsState();
    g.clip(tile);
    g.setStrokeColor(Color::white(1, 0.18));
    g.setLineWidth(2);
    g.stroke(tile);
    g.restoreGraphicsState();

    // The countdown ring around the resting pointer's tip: the part still to run in blue.
    const Point tip{29, 37};
    const double radius = 15;
    BezierPath track;
    track.appendOvalInRect(Rect(tip.x - radius, tip.y - radius, 2 * radius, 2 * radius));
    g.setStrokeColor(Color::white(1, 0.16));
    g.setLineWidth(5);
    g.stroke(track);
    BezierPath countdown;
    countdown.appendArc(tip, radius, 90, -180, true);
    g.setStrokeColor(Color{0.25, 0.45, 1.0, 1});
    g.setLineCap(LineCap::round);
    g.stroke(countdown);

    // The pointer, white with a dark edge, its tip at the ring's centre.
    const Point shape[] = {{0, 0}, {0, -22}, {5.5, -17}, {9.5, -26}, {13, -24.5}, {9, -15.5}, {16, -15.5}};
    BezierPath arrow;
    arrow.moveTo({tip.x + shape[0].x, tip.y + shape[0].y});
    for (const Point& p : shape) arrow.lineTo({tip.x + p.x, tip.y + p.y});
    arrow.close();
    g.setLineJoin(LineJoin::round);
    g.setStrokeColor(Color::white(0.05));
    g.setLineWidth(2.5);
    g.stroke(arrow);
    g.setFillColor(Color::white(1));
    g.fill(arrow);
}

}  // namespace

bool AppIconArt::writeAppIcon(const std::string& folder) {
    for (int scale : {1, 2}) {
        Bitmap b(int(kSide) * scale, int(kSide) * scale);
        {
            Graphics g(b, Graphics::Orientation::yUp, scale);
            drawIcon(g);
        }
        if (!b.writePNG(folder + "/SPAppIcon" + (scale == 2 ? "@2x" : "") + ".png")) return false;
    }
    return true;
}
