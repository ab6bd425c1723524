#pragma once

#include <vector>

#include "platform/ui/Color.h"

namespace platform {

// Colour stops along 0..1 for linear and radial fills. Stops are kept sorted by location;
// locations are clamped to 0..1.
class Gradient {
public:
    struct Stop {
        double location;
        Color color;
    };

    Gradient(Color start, Color end) : Gradient({{0, start}, {1, end}}) {}
    // Throws std::invalid_argument without stops.
    explicit Gradient(std::vector<Stop> stops);

    const std::vector<Stop>& stops() const { return stops_; }

private:
    std::vector<Stop> stops_;
};

}  // namespace platform
