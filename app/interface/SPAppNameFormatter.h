#pragma once

#include "platform/foundation/Formatter.h"

// Shows an application's name for its bundle identifier and edits the identifier itself.
class SPAppNameFormatter : public platform::Formatter {
public:
    std::string stringForObjectValue(const platform::Value& value) const override;
    std::string editingStringForObjectValue(const platform::Value& value) const override;
    // The text itself is the value; always true.
    bool getObjectValue(platform::Value& value, const std::string& string, std::string* error) const override;
};
