#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Color.h"

namespace platform {

// A drop shadow under whatever is drawn while it is set. The offset is in the context's base
// space (y up in a y-up context, so (0, -2) falls below), unaffected by the current transform,
// as the desktop system's shadows are; the blur radius is about two standard deviations of a
// Gaussian.
struct Shadow {
    Size offset;
    double blurRadius = 0;
    Color color = Color::black().withAlpha(1.0 / 3.0);
    bool operator==(const Shadow&) const = default;
};

}  // namespace platform
