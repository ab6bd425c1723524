#pragma once

#include "platform/ui/ValueTransformer.h"

#include <string>

// A slider's value as the label beside it shows it: the number times a scale, in a printf
// pattern of one double ("%.0f points" shows 2.4 as "2 points"; "%.0f %%" with scale 100 shows
// 0.5 as "50 %"). A value that is no number counts as 0.
class SPSliderValueTransformer : public platform::ValueTransformer {
public:
    SPSliderValueTransformer(std::string pattern, double scale);
    platform::Value transformedValue(const platform::Value& value) const override;

private:
    std::string pattern_;
    double scale_;
};
