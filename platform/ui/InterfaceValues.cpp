#include "platform/ui/InterfaceValues.h"

#include <cmath>

namespace platform {

std::optional<Rect> rectFromInterfaceValue(const Value& value) {
    const Array* parts = value.asArray();
    if (!parts || parts->size() != 4) return std::nullopt;
    double n[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<double> number = (*parts)[i].doubleValue();
        if (!number || !std::isfinite(*number)) return std::nullopt;
        n[i] = *number;
    }
    if (n[2] < 0 || n[3] < 0) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Color> colorFromInterfaceValue(const Value& value) {
    const Array* parts = value.asArray();
    if (!parts || parts->empty() || parts->size() == 2 || parts->size() > 4) return std::nullopt;
    double n[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < parts->size(); ++i) {
        const std::optional<double> number = (*parts)[i].doubleValue();
        if (!number || !(*number >= 0 && *number <= 1)) return std::nullopt;
        n[i] = *number;
    }
    if (parts->size() == 1) return Color::white(n[0]);
    return Color{n[0], n[1], n[2], n[3]};
}

}  // namespace platform
