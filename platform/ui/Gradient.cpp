#include "platform/ui/Gradient.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Gradient::Gradient(std::vector<Stop> stops) : stops_(std::move(stops)) {
    if (stops_.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
    for (Stop& s : stops_) s.location = std::clamp(s.location, 0.0, 1.0);
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const Stop& a, const Stop& b) { return a.location < b.location; });
}

}  // namespace platform
