#pragma once

#include "platform/ui/ValueTransformer.h"

// Bundle identifier → the application's display name ("Unknown: <identifier>" when it is not
// installed, "" for null).
class BundleIdentifierTransformer : public platform::ValueTransformer {
public:
    platform::Value transformedValue(const platform::Value& value) const override;
};
