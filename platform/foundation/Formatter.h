#pragma once

#include "platform/foundation/Value.h"

#include <string>

namespace platform {

// Turns a cell's object value into the text it shows and edits, and edited text back into a
// value. Main thread only.
class Formatter {
public:
    virtual ~Formatter() = default;
    virtual std::string stringForObjectValue(const Value& value) const = 0;
    // What editing starts from; by default the shown text.
    virtual std::string editingStringForObjectValue(const Value& value) const { return stringForObjectValue(value); }
    // False (with a reason in `error`, when given) when the text makes no value.
    virtual bool getObjectValue(Value& value, const std::string& string, std::string* error) const = 0;
};

}  // namespace platform
