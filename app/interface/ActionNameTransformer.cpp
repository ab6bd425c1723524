#include "app/interface/ActionNameTransformer.h"

#include "VXKit/foundation/VXConfig.h"

ActionNameTransformer::ActionNameTransformer() {
    const platform::Value names = VXBundleConfigValue("DisplayNames");
    if (const platform::Dictionary* dictionary = names.asDictionary()) displayNames_ = *dictionary;
}

platform::Value ActionNameTransformer::transformedValue(const platform::Value& value) const {
    const std::string* name = value.asString();
    if (!name) return {};
    auto it = displayNames_.find(*name);
    if (it != displayNames_.end() && it->second.isString()) return it->second;
    return *name;
}
