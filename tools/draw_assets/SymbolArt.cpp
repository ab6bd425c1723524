#include "SymbolArt.h"

#include <functional>
#include <map>

using namespace platform;

namespace {

// One glyph of a symbol: its width in points and how to draw it from x = 0 in a box 18 high.
struct Glyph {
    double width;
    std::function<void(Graphics&)> draw;
};

void disc(Graphics& g, double x, double y, double r) {
    g.fill(BezierPath::ovalInRect(Rect(x - r, y - r, 2 * r, 2 * r)));
}

void circle(Graphics& g, double x, double y, double r, double width) {
    g.setLineWidth(width);
    g.stroke(BezierPath::ovalInRect(Rect(x - r, y - r, 2 * r, 2 * r)));
}

void polyline(Graphics& g, std::initializer_list<Point> points, double width, bool closed = false) {
    BezierPath p;
    for (Point q : points) p.lineTo(q);
    if (closed) p.close();
    g.setLineWidth(width);
    g.setLineCap(LineCap::round);
    g.setLineJoin(LineJoin::round);
    g.stroke(p);
}

void arrowRight(Graphics& g, double x0, double x1, double y) {
    polyline(g, {{x0, y}, {x1 - 1, y}}, 2);
    BezierPath head;
    head.moveTo({x1, y});
    head.lineTo({x1 - 5, y + 4});
    head.lineTo({x1 - 5, y - 4});
    head.close();
    g.fill(head);
}

void text(Graphics& g, const char* s, double size, double width) {
    Size measured = Graphics::sizeOfString(s, Font::system(size));
    g.drawString(s, Point{(width - measured.width) / 2, 9 - measured.height / 2}, Font::system(size), Color::black());
}

const std::map<std::string, Glyph>& glyphs() {
    static const std::map<std::string, Glyph> table = {
        {"dot", {8, [](Graphics& g) { disc(g, 4, 9, 3.5); }}},
        {"ring", {9, [](Graphics& g) { circle(g, 4.5, 9, 3.5, 1.6); }}},
        {"drag",
         {18,
          [](Graphics& g) {
              disc(g, 3.5, 9, 3.5);
              arrowRight(g, 6, 18, 9);
          }}},
        {"heldDrag",
         {22,
          [](Graphics& g) {
              disc(g, 6, 9, 2.6);
              circle(g, 6, 9, 5.2, 1.4);
              arrowRight(g, 11.5, 22, 9);
          }}},
        {"noClick",
         {14,
          [](Graphics& g) {
              circle(g, 7, 9, 6, 1.8);
              polyline(g, {{2.8, 4.8}, {11.2, 13.2}}, 1.8);
          }}},
        {"lock",
         {12,
          [](Graphics& g) {
              g.fill(BezierPath::roundedRect(Rect(0.5, 1.5, 11, 8.5), 1.5, 1.5));
              BezierPath shackle;
              shackle.moveTo({2.8, 10});
              shackle.lineTo({2.8, 12.5});
              shackle.appendArc({6, 12.5}, 3.2, 180, 0, true);
              shackle.lineTo({9.2, 10});
              g.setLineWidth(1.8);
              g.stroke(shackle);
          }}},
        {"power",
         {16,
          [](Graphics& g) {
              BezierPath arc;
              arc.appendArc({8, 8}, 6, 125, 55, false);
              g.setLineWidth(2);
              g.setLineCap(LineCap::round);
              g.stroke(arc);
              polyline(g, {{8, 8.5}, {8, 16}}, 2);
          }}},
        {"control",
         {12,
          [](Graphics& g) {
              polyline(g, {{1.5, 7}, {6, 13}, {10.5, 7}}, 2);
          }}},
        {"option",
         {14,
          [](Graphics& g) {
              polyline(g, {{1, 13}, {5, 13}, {9, 5}, {13, 5}}, 1.8);
              polyline(g, {{8.5, 13}, {13, 13}}, 1.8);
          }}},
        {"shift",
         {13,
          [](Graphics& g) {
              polyline(g, {{6.5, 16}, {12.5, 9.5}, {9.3, 9.5}, {9.3, 2.5}, {3.7, 2.5}, {3.7, 9.5}, {0.5, 9.5}}, 1.6,
                       true);
          }}},
        {"command", {14, [](Graphics& g) { text(g, "\u2318", 15, 14); }}},
        {"fn", {14, [](Graphics& g) { text(g, "fn", 13, 14); }}},
        {"cut",
         {14,
          [](Graphics& g) {
              circle(g, 3.5, 4, 2.5, 1.5);
              circle(g, 10.5, 4, 2.5, 1.5);
              polyline(g, {{5, 6}, {11, 16}}, 1.6);
              polyline(g, {{9, 6}, {3, 16}}, 1.6);
          }}},
        {"copy",
         {14,
          [](Graphics& g) {
              g.setLineWidth(1.5);
              g.stroke(BezierPath::roundedRect(Rect(1, 6, 8, 10), 1.5, 1.5));
              g.fill(BezierPath::roundedRect(Rect(5, 1.5, 8, 10), 1.5, 1.5));
          }}},
        {"paste",
         {12,
          [](Graphics& g) {
              g.setLineWidth(1.5);
              g.stroke(BezierPath::roundedRect(Rect(1, 1, 10, 13), 1.5, 1.5));
              g.fill(BezierPath::roundedRect(Rect(3.5, 12, 5, 4), 1, 1));
              g.fill(BezierPath::rect(Rect(3.5, 4, 5, 1.5)));
              g.fill(BezierPath::rect(Rect(3.5, 7, 5, 1.5)));
          }}},
    };
    return table;
}

// Each image is a row of glyphs.
const std::map<std::string, std::vector<std::string>>& recipes() {
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> t = {
            {"Click", {"dot"}},
            {"Double-Click", {"dot", "dot"}},
            {"Triple-Click", {"dot", "dot", "dot"}},
            {"Drag", {"drag"}},
            {"HeldDrag", {"heldDrag"}},
            {"Release", {"ring"}},
            {"No-Click", {"noClick"}},
            {"Lock", {"lock"}},
            {"On-Off", {"power"}},
            {"Fn", {"fn"}},
            {"Control", {"control"}},
            {"Option", {"option"}},
            {"Shift", {"shift"}},
            {"Command", {"command"}},
            {"Cut", {"cut"}},
            {"Copy", {"copy"}},
            {"Paste", {"paste"}},
        };
        const std::pair<const char*, const char*> modifiers[] = {
            {"Control", "control"}, {"Option", "option"}, {"Shift", "shift"}, {"Command", "command"}};
        for (auto [name, glyph] : modifiers) {
            t[std::string(name) + "-Click"] = {glyph, "dot"};
            t[std::string(name) + "-Drag"] = {glyph, "drag"};
        }
        const std::pair<const char*, const char*> edits[] = {{"Cut", "cut"}, {"Copy", "copy"}, {"Paste", "paste"}};
        for (auto [name, glyph] : edits) {
            t[std::string("Click-With-") + name] = {"dot", glyph};
            t[std::string("Double-Click-With-") + name] = {"dot", "dot", glyph};
            t[std::string("Triple-Click-With-") + name] = {"dot", "dot", "dot", glyph};
            t[std::string("Drag-With-") + name] = {"drag", glyph};
        }
        return t;
    }();
    return table;
}

}  // namespace

std::vector<std::string> SymbolArt::names() {
    std::vector<std::string> out;
    for (const auto& [name, parts] : recipes()) out.push_back(name);
    return out;
}

bool SymbolArt::draw(const std::string& name, Graphics& g) {
    auto recipe = recipes().find(name);
    if (recipe == recipes().end()) return false;
    const double gap = 2;
    double width = -gap;
    for (const std::string& part : recipe->second) width += glyphs().at(part).width + gap;
    // Centre the row; shrink it about the middle when it is wider than the image.
    double fit = std::min(1.0, (kSize.width - 1) / width);
    g.saveGraphicsState();
    g.setColor(Color::black());
    g.translate(kSize.width / 2, kSize.height / 2);
    g.scaleBy(fit, fit);
    g.translate(-width / 2, -kSize.height / 2);
    for (const std::string& part : recipe->second) {
        const Glyph& glyph = glyphs().at(part);
        g.saveGraphicsState();
        glyph.draw(g);
        g.restoreGraphicsState();
        g.translate(glyph.width + gap, 0);
    }
    g.restoreGraphicsState();
    return true;
}
