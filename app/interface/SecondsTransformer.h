#pragma once

#include "platform/ui/ValueTransformer.h"

// A number of seconds → "0.60 seconds" (a value that is no number counts as 0).
class SecondsTransformer : public platform::ValueTransformer {
public:
    platform::Value transformedValue(const platform::Value& value) const override;
};
