#pragma once

#include "platform/ui/ValueTransformer.h"

// Bundle identifier → the application's icon at 16 × 16; nothing when it is not installed.
class BundleIdIconTransformer : public platform::ValueTransformer {
public:
    ResultClass transformedValueClass() const override { return ResultClass::image; }
    std::optional<platform::Image> transformedImage(const platform::Value& value) const override;
};
