#pragma once

namespace platform {

// A font of the bundle: the program draws text only in its own bundled faces, so that text
// measures the same on every machine. Sizes are in points (user units of the drawing).
struct Font {
    enum class Family { sans, mono };
    double size = 13;
    Family family = Family::sans;
    bool bold = false;

    static Font system(double size) { return {size, Family::sans}; }
    static Font boldSystem(double size) { return {size, Family::sans, true}; }
    static Font monospaced(double size) { return {size, Family::mono}; }
    bool operator==(const Font&) const = default;
};

}  // namespace platform
