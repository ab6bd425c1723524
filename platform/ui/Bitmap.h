#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// One pixel as a bitmap stores it: premultiplied (each colour component already multiplied by
// alpha), 0..255.
struct PremultipliedPixel {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    bool operator==(const PremultipliedPixel&) const = default;
};

// A width × height raster that Graphics draws into. Storage is Cairo's ARGB32: one 32-bit word
// per pixel in native byte order (B, G, R, A in memory on little-endian machines), colour
// premultiplied by alpha, rows top first, bytesPerRow possibly padded beyond 4 × width.
// Pixel coordinates here are memory coordinates: (0, 0) is the top-left pixel.
class Bitmap {
public:
    // A fully transparent bitmap. Throws std::invalid_argument for negative sizes or sizes
    // beyond what Cairo can hold (32767).
    Bitmap(int width, int height);
    Bitmap(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(const Bitmap& other);
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return bytesPerRow_; }
    const uint8_t* data() const;

    PremultipliedPixel pixel(int x, int y) const;
    void setPixel(int x, int y, PremultipliedPixel p);
    // The colour at a pixel with the premultiplication undone (alpha 0 gives clear).
    Color colorAt(int x, int y) const;
    void fill(Color c);

    // Rows bottom first, 4 × width bytes a row, bytes B, G, R, A, still premultiplied: the
    // layout in which a framebuffer read-back delivers a window's pixels.
    std::vector<uint8_t> bottomUpBGRA() const;
    static Bitmap fromBottomUpBGRA(const std::vector<uint8_t>& bytes, int width, int height);
    // Rows top first, 4 × width bytes a row, bytes R, G, B, A, not premultiplied: the form of
    // an image's bitmap representation (8 bits a sample, 4 samples, device RGB).
    std::vector<uint8_t> rgbaData() const;
    static Bitmap fromRGBA(const std::vector<uint8_t>& bytes, int width, int height);

    bool writePNG(const std::string& path) const;
    // Nothing when the file is missing or not a PNG.
    static std::optional<Bitmap> readPNG(const std::string& path);

    // The Cairo surface over the pixels, for Graphics. Whoever writes through it must call
    // cairo_surface_flush afterwards; pixel reads here flush as well.
    cairo_surface_t* surface() const { return surface_; }

    // Same size and same pixels (row padding is ignored).
    bool operator==(const Bitmap& other) const;

private:
    void makeSurface();
    uint8_t* row(int y);
    const uint8_t* row(int y) const;
    void checkPoint(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    int bytesPerRow_ = 0;
    std::vector<uint8_t> bytes_;
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform
