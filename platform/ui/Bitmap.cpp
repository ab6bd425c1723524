#include "platform/ui/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

constexpr int kMaxSide = 32767;

uint32_t pack(PremultipliedPixel p) {
    return uint32_t(p.alpha) << 24 | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
}

PremultipliedPixel unpack(uint32_t w) { return {uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w), uint8_t(w >> 24)}; }

uint8_t premultiply(uint8_t c, uint8_t a) { return uint8_t((c * a + 127) / 255); }
uint8_t unpremultiply(uint8_t c, uint8_t a) { return a == 0 ? 0 : uint8_t(std::min(255, (c * 255 + a / 2) / a)); }
uint8_t toByte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

Bitmap::Bitmap(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("bad bitmap size: " + std::to_string(width) + " x " + std::to_string(height));
    bytesPerRow_ = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    bytes_.assign(size_t(bytesPerRow_) * size_t(height), 0);
    makeSurface();
}

Bitmap::Bitmap(const Bitmap& other) : width_(other.width_), height_(other.height_), bytesPerRow_(other.bytesPerRow_) {
    cairo_surface_flush(other.surface_);
    bytes_ = other.bytes_;
    makeSurface();
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      bytesPerRow_(std::exchange(other.bytesPerRow_, 0)),
      bytes_(std::move(other.bytes_)),
      surface_(std::exchange(other.surface_, nullptr)) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) *this = Bitmap(other);
    return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bytesPerRow_ = std::exchange(other.bytesPerRow_, 0);
        bytes_ = std::move(other.bytes_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

Bitmap::~Bitmap() {
    if (surface_) cairo_surface_destroy(surface_);
}

void Bitmap::makeSurface() {
    // A zero-sized vector has no storage; Cairo accepts any pointer for an empty surface.
    static unsigned char empty[4];
    unsigned char* data = bytes_.empty() ? empty : bytes_.data();
    surface_ = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width_, height_, bytesPerRow_);
}

const uint8_t* Bitmap::data() const {
    cairo_surface_flush(surface_);
    return bytes_.data();
}

uint8_t* Bitmap::row(int y) { return bytes_.data() + size_t(y) * size_t(bytesPerRow_); }
const uint8_t* Bitmap::row(int y) const { return bytes_.data() + size_t(y) * size_t(bytesPerRow_); }

void Bitmap::checkPoint(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel outside the bitmap: " + std::to_string(x) + ", " + std::to_string(y));
}

PremultipliedPixel Bitmap::pixel(int x, int y) const {
    checkPoint(x, y);
    cairo_surface_flush(surface_);
    uint32_t w;
    std::memcpy(&w, row(y) + 4 * x, 4);
    return unpack(w);
}

void Bitmap::setPixel(int x, int y, PremultipliedPixel p) {
    checkPoint(x, y);
    p.red = std::min(p.red, p.alpha);
    p.green = std::min(p.green, p.alpha);
    p.blue = std::min(p.blue, p.alpha);
    cairo_surface_flush(surface_);
    uint32_t w = pack(p);
    std::memcpy(row(y) + 4 * x, &w, 4);
    cairo_surface_mark_dirty(surface_);
}

Color Bitmap::colorAt(int x, int y) const {
    PremultipliedPixel p = pixel(x, y);
    if (p.alpha == 0) return Color::clear();
    double a = p.alpha / 255.0;
    return {p.red / 255.0 / a, p.green / 255.0 / a, p.blue / 255.0 / a, a};
}

void Bitmap::fill(Color c) {
    uint8_t a = toByte(c.alpha);
    uint32_t w =
        pack({premultiply(toByte(c.red), a), premultiply(toByte(c.green), a), premultiply(toByte(c.blue), a), a});
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) std::memcpy(row(y) + 4 * x, &w, 4);
    cairo_surface_mark_dirty(surface_);
}

std::vector<uint8_t> Bitmap::bottomUpBGRA() const {
    cairo_surface_flush(surface_);
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 4);
    uint8_t* o = out.data();
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x, o += 4) {
            uint32_t w;
            std::memcpy(&w, row(y) + 4 * x, 4);
            PremultipliedPixel p = unpack(w);
            o[0] = p.blue, o[1] = p.green, o[2] = p.red, o[3] = p.alpha;
        }
    }
    return out;
}

Bitmap Bitmap::fromBottomUpBGRA(const std::vector<uint8_t>& bytes, int width, int height) {
    Bitmap b(width, height);
    if (bytes.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("BGRA data does not match the bitmap size");
    const uint8_t* in = bytes.data();
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x, in += 4) {
            uint32_t w = pack({in[2], in[1], in[0], in[3]});
            std::memcpy(b.row(y) + 4 * x, &w, 4);
        }
    cairo_surface_mark_dirty(b.surface_);
    return b;
}

std::vector<uint8_t> Bitmap::rgbaData() const {
    cairo_surface_flush(surface_);
    std::vector<uint8_t> out(size_t(width_) * size_t(height_) * 4);
    uint8_t* o = out.data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x, o += 4) {
            uint32_t w;
            std::memcpy(&w, row(y) + 4 * x, 4);
            PremultipliedPixel p = unpack(w);
            o[0] = unpremultiply(p.red, p.alpha);
            o[1] = unpremultiply(p.green, p.alpha);
            o[2] = unpremultiply(p.blue, p.alpha);
            o[3] = p.alpha;
        }
    return out;
}

Bitmap Bitmap::fromRGBA(const std::vector<uint8_t>& bytes, int width, int height) {
    Bitmap b(width, height);
    if (bytes.size() != size_t(width) * size_t(height) * 4)
        throw std::invalid_argument("RGBA data does not match the bitmap size");
    const uint8_t* in = bytes.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, in += 4) {
            uint32_t w = pack({premultiply(in[0], in[3]), premultiply(in[1], in[3]), premultiply(in[2], in[3]), in[3]});
            std::memcpy(b.row(y) + 4 * x, &w, 4);
        }
    cairo_surface_mark_dirty(b.surface_);
    return b;
}

bool Bitmap::writePNG(const std::string& path) const {
    if (width_ == 0 || height_ == 0) return false;
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::optional<Bitmap> Bitmap::readPNG(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    std::optional<Bitmap> out;
    if (w <= kMaxSide && h <= kMaxSide) {
        out.emplace(w, h);
        // Painting converts whatever format the file had (RGB24, A8, …) into ARGB32.
        cairo_t* cr = cairo_create(out->surface_);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(out->surface_);
    }
    cairo_surface_destroy(png);
    return out;
}

bool Bitmap::operator==(const Bitmap& other) const {
    if (width_ != other.width_ || height_ != other.height_) return false;
    cairo_surface_flush(surface_);
    cairo_surface_flush(other.surface_);
    for (int y = 0; y < height_; ++y)
        if (std::memcmp(row(y), other.row(y), size_t(width_) * 4) != 0) return false;
    return true;
}

}  // namespace platform
