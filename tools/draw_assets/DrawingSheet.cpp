#include "DrawingSheet.h"

#include <cmath>
#include <optional>

#include "CursorArt.h"
#include "SymbolArt.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

const Color kHalo{0.25, 0.45, 1.0, 1};
const double S = 64;  // the overlay square at the default animation size

Gradient halo(double innerAlpha, double outerAlpha) {
    return Gradient(kHalo.withAlpha(innerAlpha), kHalo.withAlpha(outerAlpha));
}

void label(Graphics& g, const char* text, double x, double y) {
    g.drawString(text, Point{x, y}, Font::system(11), Color::white(0.25));
}

// One overlay frame: drawn into its own S × S bitmap as the animation renders it, then shown
// at twice its size on a desktop-coloured tile.
void showFrame(Graphics& sheet, double x, double y, const std::function<void(Graphics&)>& draw) {
    Bitmap frame{int(S), int(S)};
    {
        Graphics g(frame);
        draw(g);
    }
    sheet.setFillColor(Color::white(0.55));
    sheet.fillRect(Rect(x, y, 2 * S, 2 * S));
    sheet.drawBitmap(frame, Rect(x, y, 2 * S, 2 * S));
}

// The badge drawing of the symbol overlay: black copy faded, black copy with a shadow, white
// copy on top, in the upper half of the square.
void badge(Graphics& g, const Image& symbol, double offset, bool highlight) {
    Image dark = symbol.recolored(Color::black()), light = symbol.recolored(Color::white(1));
    double w = S, h = S;
    Rect b(0.24 * w, h / 2 + 2, 0.52 * w, h / 2 - 0.24 * w);
    b = b.offsetBy(0.3 * b.width() * offset, 0);
    g.drawImage(dark, b, 0.4);
    b = b.offsetBy(0, -0.5);
    g.saveGraphicsState();
    g.setShadow(Shadow{{0, -2}, 2, Color::black().withAlpha(0.5)});
    g.drawImage(dark, b, 0.4);
    g.restoreGraphicsState();
    b = b.offsetBy(0, 1);
    g.drawImage(light, b, highlight ? 1.0 : 0.6);
}

BezierPath nubPath(const Rect& r, double radius, double nub, double offset) {
    double x0 = r.minX(), y0 = r.minY(), yb = y0 + nub, yt = r.maxY(), xr = r.maxX();
    double nx = x0 + offset;
    BezierPath p;
    p.moveTo({x0 + radius, yb});
    p.lineTo({nx - nub, yb});
    p.lineTo({nx, y0});
    p.lineTo({nx + nub, yb});
    p.appendArcFromPoint({xr, yb}, {xr, yt}, radius);
    p.appendArcFromPoint({xr, yt}, {x0, yt}, radius);
    p.appendArcFromPoint({x0, yt}, {x0, yb}, radius);
    p.appendArcFromPoint({x0, yb}, {x0 + radius, yb}, radius);
    p.close();
    return p;
}

// A pop-up row: a dark bubble with a nub, classic gloss and outline, and four buttons, one
// highlighted.
void popup(Graphics& g, const std::string& images, double x, double y) {
    const char* names[] = {"Click", "Double-Click", "Drag", "Lock"};
    const char* titles[] = {"Click", "Double", "Drag", "Lock"};
    const double buttonW = 64, buttonH = 40, inset = 1, nub = 10;
    Rect window(x, y, 4 * buttonW + 2 * inset, buttonH + 2 * inset + nub);
    Rect box(window.minX(), window.minY() + nub, window.width(), window.height() - nub);
    BezierPath outline = nubPath(window, 6, nub, std::floor(buttonW * 1.5 + inset));

    g.saveGraphicsState();
    g.setShadow(Shadow{{0, -3}, 8, Color::black().withAlpha(0.5)});
    g.setFillColor(Color::white(0.1));
    g.fill(outline);
    g.restoreGraphicsState();

    g.saveGraphicsState();
    g.clip(outline);
    for (int i = 0; i < 4; ++i) {
        Rect button(box.minX() + inset + i * buttonW, box.minY() + inset, buttonW, buttonH);
        bool highlighted = i == 1;
        if (highlighted) {
            g.setFillColor({0.0705882, 0.247059, 0.933333, 1});
            g.fillRect(button);
        }
        if (std::optional<Image> symbol = Image::named(names[i], images)) {
            Image white = symbol->recolored(Color::white(1));
            g.drawImage(white, Rect(button.midX() - 18, button.minY() + 18, 36, 18), highlighted ? 1.0 : 0.8);
        }
        Size t = Graphics::sizeOfString(titles[i], Font::system(11));
        g.drawString(titles[i], Point{button.midX() - t.width / 2, button.minY() + 3}, Font::system(11),
                     Color::white(1));
    }
    Rect upper(box.minX(), box.minY() + box.height() / 2, box.width(), box.height() / 2);
    g.drawLinearGradient(Gradient(Color::white(1, 0.06), Color::white(1, 0.35)), upper, 90);
    g.setStrokeColor(Color::white(0.1));
    g.setLineWidth(2);
    g.stroke(outline);
    g.restoreGraphicsState();
}

}  // namespace

bool writeDrawingSheet(const std::string& images, const std::string& pngPath) {
    const double W = 960, H = 820;
    Bitmap sheet{int(W), int(H)};
    Graphics g(sheet);
    g.setFillColor(Color::white(0.96));
    g.fillRect(g.bounds());
    g.drawString("Stillpress drawing sheet", Point{20, H - 36}, Font::system(20), Color::white(0.1));

    // Overlay frames.
    double top = H - 190;
    label(g, "countdown at 40 %", 20, top - 18);
    showFrame(g, 20, top, [](Graphics& f) {
        const int k = 30, i = 12;
        double r = (S / 2.5) * (k - i) / k, a = 0.9 * (i - 3) / k;
        f.drawRadialGradient(halo(a, a / 2), {S / 2, S / 2}, r, {S / 2, S / 2}, 1.1 * r + 2);
    });
    label(g, "click flash, frame 3", 170, top - 18);
    showFrame(g, 170, top, [](Graphics& f) {
        const int i = 2, n = 8 - i;
        f.drawRadialGradient(halo(0.1 * n, 0.125 * n), {S / 2, S / 2}, 0, {S / 2, S / 2}, (i + 1) * 2.0);
    });
    label(g, "mouse-down disc", 320, top - 18);
    showFrame(g, 320, top, [](Graphics& f) {
        f.drawRadialGradient(halo(0.8, 0.2), {S / 2, S / 2}, 0, {S / 2, S / 2}, 4 * 2.0);
    });
    std::optional<Image> doubleClick = Image::named("Double-Click", images);
    std::optional<Image> shift = Image::named("Shift", images);
    label(g, "symbol and badge", 470, top - 18);
    showFrame(g, 470, top, [&](Graphics& f) {
        f.drawRadialGradient(halo(0.8, 0.2), {S / 2, S / 2}, 0, {S / 2, S / 2}, 8);
        if (doubleClick) badge(f, *doubleClick, shift ? 1 : 0, true);
        if (shift) badge(f, *shift, doubleClick ? -1 : 0, false);
    });

    // The pop-up bubble.
    label(g, "pop-up bubble with nub, gloss and shadow", 620, top - 18);
    popup(g, images, 620, top + 40);

    // Every symbol, black on light and white on dark.
    double gridTop = top - 60;
    label(g, "symbols (template art, 2x)", 20, gridTop + 6);
    int column = 0, row = 0;
    for (const std::string& name : SymbolArt::names()) {
        std::optional<Image> image = Image::named(name, images);
        double cx = 20 + column * 92, cy = gridTop - 70 - row * 78;
        g.setFillColor(Color::white(1));
        g.fillRect(Rect(cx, cy, 86, 64));
        g.setFillColor(Color::white(0.2));
        g.fillRect(Rect(cx, cy + 14, 86, 16));
        if (image) {
            g.drawImage(*image, Rect(cx + 7, cy + 30, 72, 36));
            g.drawImage(image->recolored(Color::white(1)), Rect(cx + 25, cy + 13, 36, 18));
        }
        Size t = Graphics::sizeOfString(name, Font::system(8));
        g.drawString(name, Point{cx + 43 - t.width / 2, cy + 2}, Font::system(8), Color::white(0.2));
        if (++column == 10) column = 0, ++row;
    }

    // Cursors at three times their size, without smoothing.
    double cursorTop = gridTop - 70 - (row + 1) * 78 + 10;
    label(g, "cursors (3x)", 20, cursorTop + 6);
    double cx = 20;
    g.saveGraphicsState();
    g.setImageInterpolation(ImageInterpolation::none);
    for (const CursorArt::Cursor& c : CursorArt::all()) {
        g.setFillColor(Color::white(0.6));
        g.fillRect(Rect(cx, cursorTop - 66, 60, 60));
        double w = c.pixels.width() * 3, h = c.pixels.height() * 3;
        g.drawBitmap(c.pixels, Rect(cx + 30 - w / 2, cursorTop - 36 - h / 2, w, h));
        cx += 70;
    }
    g.restoreGraphicsState();

    // Text.
    double textX = 600, textY = cursorTop - 20;
    g.drawString("DejaVu Sans 13 pt: Click, Double-Click, Drag", Point{textX, textY}, Font::system(13), Color::black());
    g.drawString("DejaVu Sans Mono 12 pt: 0123456789", Point{textX, textY - 20}, Font::monospaced(12), Color::black());
    Rect para(textX, textY - 80, 300, 50);
    g.setFillColor(Color::white(0.88));
    g.fillRect(para);
    g.drawString(
        "Wrapped and centred in a rectangle: the pointer rests, the ring counts down, "
        "and the click is made.",
        para, Font::system(12), Color{0.1, 0.2, 0.5, 1}, TextAlignment::center);
    g.flush();
    return sheet.writePNG(pngPath);
}
