#include "platform/access/AXAttributeValue.h"

#include <cmath>
#include <limits>

namespace platform {

std::optional<double> AXAttributeValue::doubleValue() const {
    if (const bool* b = std::get_if<bool>(&storage_)) return *b ? 1.0 : 0.0;
    if (const int64_t* i = std::get_if<int64_t>(&storage_)) return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&storage_)) return *d;
    return std::nullopt;
}

std::optional<int64_t> AXAttributeValue::integerValue() const {
    if (const int64_t* i = std::get_if<int64_t>(&storage_)) return *i;
    std::optional<double> d = doubleValue();
    if (!d) return std::nullopt;
    // Truncate toward zero and saturate, as number objects answer.
    if (std::isnan(*d)) return 0;
    if (*d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (*d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(*d);
}

std::optional<bool> AXAttributeValue::boolValue() const {
    std::optional<double> d = doubleValue();
    if (!d) return std::nullopt;
    return *d != 0;
}

}  // namespace platform
