#include "app/interface/SPAppNameFormatter.h"

#include "app/interface/SPApplicationLookup.h"

std::string SPAppNameFormatter::stringForObjectValue(const platform::Value& value) const {
    return SPApplicationLookup::displayName(value);
}

std::string SPAppNameFormatter::editingStringForObjectValue(const platform::Value& value) const {
    if (const std::string* text = value.asString()) return *text;
    return value.isNull() ? std::string() : value.description();
}

bool SPAppNameFormatter::getObjectValue(platform::Value& value, const std::string& string, std::string*) const {
    value = string;
    return true;
}
