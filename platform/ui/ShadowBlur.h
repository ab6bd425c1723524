#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// The blur under shadows: Cairo has none. Three box blurs in each direction come close to a
// Gaussian and cost the same whatever the radius.
class ShadowBlur {
public:
    // A new A8 surface of the same size holding the ARGB32 surface's alpha, blurred with the
    // standard deviation (in pixels). The caller destroys it.
    static cairo_surface_t* blurredAlpha(cairo_surface_t* argb, double sigma);
    // Blurs a width × height plane of 8-bit samples in place (stride bytes a row).
    static void blur(unsigned char* plane, int width, int height, int stride, double sigma);
};

}  // namespace platform
