#pragma once

#include "platform/foundation/ServiceSlot.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Reads back what a display shows, as its framebuffer holds it. The session behind the platform
// implements it.
class ScreenReadback {
public:
    virtual ~ScreenReadback() = default;

    // The pixels of a rectangle of a display (its index in ScreenList::current()), in the
    // display's pixel coordinates counted from its bottom-left pixel, x right and y up: rows
    // bottom first, 4 bytes a pixel in the order blue, green, red, alpha. Pixels of the rectangle
    // that lie outside the display read as zero bytes. Nothing when the display does not exist or
    // its framebuffer cannot be read, or for a negative size.
    virtual std::optional<std::vector<uint8_t>> readPixels(std::size_t display, int x, int y, int width,
                                                           int height) const = 0;

    // The read-back of the session in force, or null.
    static ScreenReadback* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<ScreenReadback>& slot();
};

}  // namespace platform
