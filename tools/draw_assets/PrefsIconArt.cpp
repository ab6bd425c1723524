#include "PrefsIconArt.h"

#include <cmath>
#include <functional>
#include <map>

using namespace platform;

namespace {

const Color kInk{0.26, 0.30, 0.36, 1};
const Color kAccent{0.16, 0.45, 0.92, 1};
const Color kPale = Color::white(1);

void disc(Graphics& g, Point c, double r, Color colour) {
    g.setFillColor(colour);
    g.fill(BezierPath::ovalInRect(Rect(c.x - r, c.y - r, 2 * r, 2 * r)));
}

void tile(Graphics& g, Rect r, double radius, Color colour) {
    g.setFillColor(colour);
    g.fill(BezierPath::roundedRect(r, radius, radius));
}

void gear(Graphics& g) {
    g.setFillColor(kInk);
    for (int i = 0; i < 8; ++i) {
        g.saveGraphicsState();
        g.translate(16, 16);
        g.rotate(i * 45.0);
        g.fill(BezierPath::roundedRect(Rect(-3, 8, 6, 7), 1.5, 1.5));
        g.restoreGraphicsState();
    }
    disc(g, {16, 16}, 10.5, kInk);
    disc(g, {16, 16}, 4.5, kPale);
}

void dwell(Graphics& g) {
    g.setStrokeColor(kAccent);
    g.setLineWidth(2.5);
    g.setLineCap(LineCap::round);
    BezierPath ring;
    ring.appendArc({14, 18}, 10, 90, 330, true);
    g.stroke(ring);
    BezierPath arrow;
    arrow.moveTo({14, 18});
    arrow.lineTo({14, 2});
    arrow.lineTo({18, 6.5});
    arrow.lineTo({21, 0.5});
    arrow.lineTo({24, 2});
    arrow.lineTo({21, 7.5});
    arrow.lineTo({27, 8});
    arrow.close();
    g.setFillColor(Color::black());
    g.fill(arrow);
    g.setStrokeColor(kPale);
    g.setLineWidth(1.2);
    g.setLineJoin(LineJoin::round);
    g.stroke(arrow);
}

void speaker(Graphics& g) {
    BezierPath cone;
    cone.moveTo({3, 12});
    cone.lineTo({9, 12});
    cone.lineTo({16, 5});
    cone.lineTo({16, 27});
    cone.lineTo({9, 20});
    cone.lineTo({3, 20});
    cone.close();
    g.setFillColor(kInk);
    g.fill(cone);
    g.setStrokeColor(kAccent);
    g.setLineWidth(2.2);
    g.setLineCap(LineCap::round);
    for (double r : {6.0, 11.0}) {
        BezierPath wave;
        wave.appendArc({16, 16}, r, -45, 45, false);
        g.stroke(wave);
    }
}

void popup(Graphics& g) {
    BezierPath bubble = BezierPath::roundedRect(Rect(1, 11, 30, 18), 5, 5);
    g.setFillColor(Color::white(0.12));
    g.fill(bubble);
    BezierPath nub;
    nub.moveTo({12, 11.5});
    nub.lineTo({16, 4});
    nub.lineTo({20, 11.5});
    nub.close();
    g.fill(nub);
    for (int i = 0; i < 3; ++i) tile(g, Rect(4 + i * 8.7, 15, 7, 10), 2, i == 1 ? kAccent : Color::white(0.85));
}

void panel(Graphics& g) {
    tile(g, Rect(9, 1, 14, 30), 4, Color::white(0.15));
    for (int i = 0; i < 4; ++i) tile(g, Rect(12, 4 + i * 6.8, 8, 5), 1.5, i == 2 ? kAccent : Color::white(0.85));
}

void apps(Graphics& g) {
    const Color colours[] = {{0.95, 0.45, 0.35, 1}, {0.35, 0.7, 0.4, 1}, kAccent, {0.95, 0.75, 0.25, 1}};
    for (int i = 0; i < 4; ++i) tile(g, Rect(3 + (i % 2) * 14, 3 + (i / 2) * 14, 12, 12), 3.5, colours[i]);
}

void keyboard(Graphics& g) {
    tile(g, Rect(1, 7, 30, 18), 3, kInk);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col) tile(g, Rect(3.5 + col * 4.4, 16 + row * -4.6 + 2, 3.4, 3.2), 0.8, kPale);
    tile(g, Rect(8, 9.5, 16, 3), 0.8, kPale);
}

void advanced(Graphics& g) {
    g.setLineCap(LineCap::round);
    const double knobs[] = {10, 22, 15};
    for (int i = 0; i < 3; ++i) {
        const double y = 7 + i * 9;
        g.setStrokeColor(kInk);
        g.setLineWidth(2.2);
        g.strokeLine({4, y}, {28, y});
        disc(g, {knobs[i], y}, 3.8, kAccent);
        disc(g, {knobs[i], y}, 1.6, kPale);
    }
}

void software(Graphics& g) {
    disc(g, {16, 16}, 14, kAccent);
    disc(g, {16, 23}, 2.2, kPale);
    tile(g, Rect(14, 6, 4, 12), 1.5, kPale);
}

const std::map<std::string, std::function<void(Graphics&)>>& art() {
    static const std::map<std::string, std::function<void(Graphics&)>> all = {
        {"prefs-General", gear},      {"prefs-Clicking", dwell},    {"prefs-Feedback", speaker},
        {"prefs-Popups", popup},      {"prefs-Panel", panel},       {"prefs-Apps", apps},
        {"prefs-Keyboard", keyboard}, {"prefs-Advanced", advanced}, {"prefs-Software", software},
    };
    return all;
}

}  // namespace

std::vector<std::string> PrefsIconArt::names() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : art()) names.push_back(name);
    return names;
}

bool PrefsIconArt::draw(const std::string& name, Graphics& g) {
    auto it = art().find(name);
    if (it == art().end()) return false;
    g.saveGraphicsState();
    it->second(g);
    g.restoreGraphicsState();
    return true;
}
