#include "platform/ui/FileIcon.h"

#include "platform/foundation/Workspace.h"
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

namespace {

Bitmap drawIcon(int pixels, double hue, const std::string& letter) {
    Bitmap bitmap(pixels, pixels);
    Graphics g(bitmap);
    const double s = pixels / 32.0;
    g.scaleBy(s, s);
    // A colour of the hue at a pleasant lightness (hue in 0…1).
    auto colour = [hue](double lightness) {
        auto channel = [&](double offset) {
            const double h = std::fmod(hue + offset, 1.0) * 6;
            const double v = std::clamp(std::abs(h - 3) - 1, 0.0, 1.0);
            return lightness * (0.45 + 0.45 * v);
        };
        return Color{channel(0), channel(2.0 / 3), channel(1.0 / 3), 1};
    };
    const Rect tile(2, 2, 28, 28);
    g.drawLinearGradient(Gradient(colour(1.0), colour(0.72)), BezierPath::roundedRect(tile, 6, 6), 270);
    g.setStrokeColor(Color::black().withAlpha(0.25));
    g.setLineWidth(1);
    g.stroke(BezierPath::roundedRect(tile.insetBy(0.5, 0.5), 6, 6));
    const Font font = Font::boldSystem(17);
    const Size size = Graphics::sizeOfString(letter, font);
    g.drawString(letter, Point{std::round(16 - size.width / 2), std::round(16 - size.height / 2)}, font,
                 Color::white(1));
    return bitmap;
}

Image iconOf(double hue, const std::string& letter) {
    Image icon(Size{32, 32});
    icon.addRepresentation(ImageRepresentation::bitmap(drawIcon(32, hue, letter), Size{32, 32}));
    icon.addRepresentation(ImageRepresentation::bitmap(drawIcon(64, hue, letter), Size{32, 32}));
    return icon;
}

}  // namespace

Image FileIcon::iconForFile(std::string_view path) {
    const std::string name = Workspace::shared().displayNameAtPath(path);
    std::string letter = name.empty() ? "?" : name.substr(0, 1);
    if (!letter.empty() && letter[0] >= 'a' && letter[0] <= 'z') letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
    if (static_cast<unsigned char>(letter[0]) >= 0x80) letter = "?";
    uint32_t hash = 2166136261u;  // FNV-1a: the same colour on every machine
    for (char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return iconOf(static_cast<double>(hash % 360) / 360.0, letter);
}

}  // namespace platform
