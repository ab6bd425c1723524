#include "app/interface/SecondsTransformer.h"

#include <cstdio>

platform::Value SecondsTransformer::transformedValue(const platform::Value& value) const {
    const double seconds = value.isNumber() ? value.doubleValue().value_or(0) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f seconds", static_cast<float>(seconds));
    return std::string(text);
}
