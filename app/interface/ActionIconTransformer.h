#pragma once

#include "platform/ui/ValueTransformer.h"

// Click name → its symbol image, copied at 36 × 18 points for lists of clicks; nothing for a
// name without a symbol or a value that is no name.
class ActionIconTransformer : public platform::ValueTransformer {
public:
    static constexpr double kWidth = 36;
    static constexpr double kHeight = 18;

    ResultClass transformedValueClass() const override { return ResultClass::image; }
    std::optional<platform::Image> transformedImage(const platform::Value& value) const override;
};
