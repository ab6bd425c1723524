#include "KitArt.h"

#include "platform/ui/Graphics.h"

using namespace platform;

bool KitArt::writeCloseCross(const std::string& folder) {
    constexpr double kSide = 18;
    for (int scale : {1, 2}) {
        Bitmap b(int(kSide) * scale, int(kSide) * scale);
        {
            Graphics g(b, Graphics::Orientation::yUp, scale);
            // A disc with the cross punched out of it: the button's tint colours the disc.
            g.setFillColor(Color::black());
            g.fill(BezierPath::ovalInRect(Rect(2, 2, kSide - 4, kSide - 4)));
            g.setCompositeOperation(CompositeOperation::clear);
            g.setLineWidth(2);
            g.setLineCap(LineCap::round);
            g.strokeLine({6.5, 6.5}, {11.5, 11.5});
            g.strokeLine({6.5, 11.5}, {11.5, 6.5});
        }
        if (!b.writePNG(folder + "/VX_XIcon" + (scale == 2 ? "@2x" : "") + ".png")) return false;
    }
    return true;
}
