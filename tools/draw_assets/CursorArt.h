#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Bitmap.h"

// The pointer shapes of the simulated desktop, as bitmaps at 1x (2x doubles every pixel).
struct CursorArt {
    struct Cursor {
        std::string name;
        platform::Point hotSpot;  // in pixels from the top left
        platform::Bitmap pixels;
    };
    static std::vector<Cursor> all();
};
