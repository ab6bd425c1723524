#include "app/interface/BundleIdIconTransformer.h"

#include "app/interface/SPApplicationLookup.h"

std::optional<platform::Image> BundleIdIconTransformer::transformedImage(const platform::Value& value) const {
    return SPApplicationLookup::icon(value);
}
