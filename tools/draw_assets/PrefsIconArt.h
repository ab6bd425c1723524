#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphics.h"

// The preferences window's toolbar images, 32 × 32 points, named after the pane identifiers
// ("prefs-Clicking").
struct PrefsIconArt {
    static constexpr platform::Size kSize{32, 32};

    static std::vector<std::string> names();
    // Draws the named icon into a 32 × 32 box of a y-up context; false for an unknown name.
    static bool draw(const std::string& name, platform::Graphics& g);
};
