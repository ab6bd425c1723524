#include "platform/ui/ShadowBlur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Half-widths of three boxes whose repeated blur approximates a Gaussian of sigma.
void boxRadii(double sigma, int radii[3]) {
    double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    int upper = lower + 2;
    double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    for (int i = 0; i < 3; ++i) radii[i] = ((i < m ? lower : upper) - 1) / 2;
}

// One box pass along a line of n contiguous samples into dst, whose samples are step apart.
void boxLine(const unsigned char* src, unsigned char* dst, int n, int step, int r) {
    if (r <= 0) {
        for (int i = 0; i < n; ++i) dst[i * step] = src[i];
        return;
    }
    int width = 2 * r + 1;
    int sum = 0;
    // Samples beyond the ends are zero: a shadow fades out past its shape.
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += src[i];
    for (int i = 0; i < n; ++i) {
        dst[i * step] = uint8_t((sum + width / 2) / width);
        int add = i + r + 1, drop = i - r;
        if (add < n) sum += src[add];
        if (drop >= 0) sum -= src[drop];
    }
}

}  // namespace

void ShadowBlur::blur(unsigned char* plane, int width, int height, int stride, double sigma) {
    if (sigma < 0.5 || width == 0 || height == 0) return;
    int radii[3];
    boxRadii(sigma, radii);
    std::vector<unsigned char> line(size_t(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            unsigned char* row = plane + size_t(y) * stride;
            std::copy(row, row + width, line.begin());
            boxLine(line.data(), row, width, 1, radii[pass]);
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) line[y] = plane[size_t(y) * stride + x];
            boxLine(line.data(), plane + x, height, stride, radii[pass]);
        }
    }
}

cairo_surface_t* ShadowBlur::blurredAlpha(cairo_surface_t* argb, double sigma) {
    int width = cairo_image_surface_get_width(argb), height = cairo_image_surface_get_height(argb);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_surface_flush(argb);
    cairo_surface_flush(mask);
    const unsigned char* in = cairo_image_surface_get_data(argb);
    unsigned char* out = cairo_image_surface_get_data(mask);
    int inStride = cairo_image_surface_get_stride(argb);
    int outStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < height; ++y) {
        const auto* words = reinterpret_cast<const uint32_t*>(in + size_t(y) * inStride);
        unsigned char* row = out + size_t(y) * outStride;
        for (int x = 0; x < width; ++x) row[x] = uint8_t(words[x] >> 24);
    }
    blur(out, width, height, outStride, sigma);
    cairo_surface_mark_dirty(mask);
    return mask;
}

}  // namespace platform
