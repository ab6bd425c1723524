#include "app/interface/BundleIdentifierTransformer.h"

#include "app/interface/SPApplicationLookup.h"

platform::Value BundleIdentifierTransformer::transformedValue(const platform::Value& value) const {
    return SPApplicationLookup::displayName(value);
}
