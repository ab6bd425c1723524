#include "app/interface/SPSliderValueTransformer.h"

#include <cstdio>
#include <utility>

SPSliderValueTransformer::SPSliderValueTransformer(std::string pattern, double scale)
    : pattern_(std::move(pattern)), scale_(scale) {}

platform::Value SPSliderValueTransformer::transformedValue(const platform::Value& value) const {
    const double number = value.isNumber() ? value.doubleValue().value_or(0) : 0;
    char text[64];
    std::snprintf(text, sizeof text, pattern_.c_str(), number * scale_);
    return std::string(text);
}
