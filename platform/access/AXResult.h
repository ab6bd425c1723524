#pragma once

#include "platform/access/AXError.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The answer of one accessibility call: a value, or the error code that explains its absence.
template <class T>
class AXResult {
public:
    AXResult(T value) : error_(AXError::Success), value_(std::move(value)) {}
    AXResult(AXError error) : error_(error) {
        if (error == AXError::Success) throw std::logic_error("AXResult: success without a value");
    }

    bool ok() const { return value_.has_value(); }
    AXError error() const { return error_; }
    const T& value() const {
        if (!value_) throw std::logic_error(std::string("AXResult: no value: ") + axErrorName(error_));
        return *value_;
    }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    const T* operator->() const { return &value(); }

private:
    AXError error_;
    std::optional<T> value_;
};

}  // namespace platform
