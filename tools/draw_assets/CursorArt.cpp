#include "CursorArt.h"

#include <cstdio>
#include <stdexcept>

#include "platform/ui/Graphics.h"

using namespace platform;

namespace {

// Pixel art: 'B' black, 'W' white, anything else clear. Exact pixels matter for the arrow and
// the I-beam: the cursor kit recognises them by the runs of their dominant colour.
Bitmap fromArt(const std::vector<std::string>& rows) {
    Bitmap b(int(rows.front().size()), int(rows.size()));
    int black = 0, white = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            char c = rows[y].at(x);
            if (c == 'B') b.setPixel(x, y, {0, 0, 0, 255}), ++black;
            if (c == 'W') b.setPixel(x, y, {255, 255, 255, 255}), ++white;
        }
    if (black <= white) throw std::logic_error("cursor art must be mostly black");
    return b;
}

const std::vector<std::string> kArrow = {
    "W...........", "WW..........", "WBW.........", "WBBW........", "WBBBW.......", "WBBBBW......", "WBBBBBW.....",
    "WBBBBBBW....", "WBBBBBBBW...", "WBBBBBBBBW..", "WBBBBBBBBBW.", "WBBBBBBWWWWW", "WBBBWBBW....", "WBBWWBBW....",
    "WBW..WBBW...", "WW...WBBW...", "W.....WBBW..", "......WBBW..", ".......WW...",
};

const std::vector<std::string> kIBeam = [] {
    std::vector<std::string> rows = {".BB.BB."};
    for (int i = 0; i < 14; ++i) rows.push_back("...B...");
    rows.push_back(".BB.BB.");
    return rows;
}();

// A double or single resize arrow drawn with Graphics on a 16 × 16 bitmap, horizontal, then
// turned by `turn` degrees: a black arrow with a white rim, and a bar across the shaft on the
// side that cannot move.
Bitmap resizeArrow(bool left, bool right, double turn) {
    Bitmap b(16, 16);
    Graphics g(b, Graphics::Orientation::yDown);
    g.translate(8, 8);
    g.rotate(turn);
    g.translate(-8, -8);
    // The outline, clockwise from the left end of the shaft's centre line.
    BezierPath p;
    double l = left ? 1 : 8.5, r = right ? 15 : 7.5;
    p.moveTo({l, 8});
    if (left) {
        p.lineTo({l + 5, 3});
        p.lineTo({l + 5, 6.5});
    } else {
        p.lineTo({l, 6.5});
    }
    if (right) {
        p.lineTo({r - 5, 6.5});
        p.lineTo({r - 5, 3});
        p.lineTo({r, 8});
        p.lineTo({r - 5, 13});
        p.lineTo({r - 5, 9.5});
    } else {
        p.lineTo({r, 6.5});
        p.lineTo({r, 9.5});
    }
    if (left) {
        p.lineTo({l + 5, 9.5});
        p.lineTo({l + 5, 13});
    } else {
        p.lineTo({l, 9.5});
    }
    p.close();
    g.setColor(Color::white(1));
    g.setLineWidth(2);
    g.setLineJoin(LineJoin::miter);
    g.stroke(p);
    g.setFillColor(Color::black());
    g.fill(p);
    if (!left || !right) {
        double x = left ? 8.5 : 7.5;
        g.setFillColor(Color::white(1));
        g.fillRect(Rect(x - 1.75, 1, 3.5, 14));
        g.setFillColor(Color::black());
        g.fillRect(Rect(x - 0.75, 2, 1.5, 12));
    }
    return b;
}

}  // namespace

std::vector<CursorArt::Cursor> CursorArt::all() {
    std::vector<Cursor> out;
    out.push_back({"CursorArrow", {0, 0}, fromArt(kArrow)});
    out.push_back({"CursorIBeam", {3, 8}, fromArt(kIBeam)});
    out.push_back({"CursorResizeLeft", {8, 8}, resizeArrow(true, false, 0)});
    out.push_back({"CursorResizeRight", {8, 8}, resizeArrow(false, true, 0)});
    out.push_back({"CursorResizeLeftRight", {8, 8}, resizeArrow(true, true, 0)});
    out.push_back({"CursorResizeUp", {8, 8}, resizeArrow(true, false, 90)});
    out.push_back({"CursorResizeDown", {8, 8}, resizeArrow(false, true, 90)});
    out.push_back({"CursorResizeUpDown", {8, 8}, resizeArrow(true, true, 90)});
    return out;
}
