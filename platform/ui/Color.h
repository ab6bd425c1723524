#pragma once

namespace platform {

// A colour in device RGB with alpha, each component 0..1 and not premultiplied. Drawing
// converts it to the premultiplied form the surfaces store.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color purple() { return {0.5, 0, 0.5, 1}; }

    Color withAlpha(double a) const { return {red, green, blue, a}; }
    // The colour moved towards another by the fraction (0 keeps it, 1 gives the other), alpha
    // included, as the desktop toolkit blends colours.
    Color blendedWith(double fraction, Color other) const {
        const double f = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
        return {red + (other.red - red) * f, green + (other.green - green) * f, blue + (other.blue - blue) * f,
                alpha + (other.alpha - alpha) * f};
    }
    // Towards white (highlight) or black (shadow) by the level.
    Color highlightWithLevel(double level) const { return blendedWith(level, white(1)); }
    Color shadowWithLevel(double level) const { return blendedWith(level, black()); }
    bool operator==(const Color&) const = default;
};

}  // namespace platform
