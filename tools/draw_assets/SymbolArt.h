#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphics.h"

// The click-symbol images: template art (black on transparent) that the program recolours,
// 36 × 18 points, named after the click or modifier they show.
struct SymbolArt {
    static constexpr platform::Size kSize{36, 18};

    static std::vector<std::string> names();
    // Draws the named symbol into a 36 × 18 box of a y-up context; false for an unknown name.
    static bool draw(const std::string& name, platform::Graphics& g);
};
