#pragma once

#include "platform/access/AXElement.h"
#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The value of an accessibility attribute: nothing, a boolean, a number (integer or real), a
// string, an element, a point, a size, a rectangle, or an array of these. Booleans count as
// numbers, as the interface's own boolean values do.
class AXAttributeValue {
public:
    using Array = std::vector<AXAttributeValue>;
// g++ 12 takes the scoped enumerators below for declarations that shadow the types of the same
// names; they cannot, as they are only ever named through Type::.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Type { Null, Boolean, Integer, Real, String, Element, Point, Size, Rect, Array };
#pragma GCC diagnostic pop

    AXAttributeValue() = default;
    AXAttributeValue(std::nullptr_t) {}
    AXAttributeValue(bool b) : storage_(b) {}
    AXAttributeValue(int i) : storage_(int64_t{i}) {}
    AXAttributeValue(int64_t i) : storage_(i) {}
    AXAttributeValue(double d) : storage_(d) {}
    AXAttributeValue(const char* s) : storage_(std::string(s)) {}
    AXAttributeValue(std::string s) : storage_(std::move(s)) {}
    AXAttributeValue(AXElement e) : storage_(e) {}
    AXAttributeValue(platform::Point p) : storage_(p) {}
    AXAttributeValue(platform::Size s) : storage_(s) {}
    AXAttributeValue(platform::Rect r) : storage_(r) {}
    AXAttributeValue(Array a) : storage_(std::move(a)) {}

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Boolean || type() == Type::Integer || type() == Type::Real; }

    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const AXElement* asElement() const { return std::get_if<AXElement>(&storage_); }
    const platform::Point* asPoint() const { return std::get_if<platform::Point>(&storage_); }
    const platform::Size* asSize() const { return std::get_if<platform::Size>(&storage_); }
    const platform::Rect* asRect() const { return std::get_if<platform::Rect>(&storage_); }
    const Array* asArray() const { return std::get_if<Array>(&storage_); }
    // Numbers, booleans as 0 and 1; nothing for other types.
    std::optional<double> doubleValue() const;
    std::optional<int64_t> integerValue() const;
    std::optional<bool> boolValue() const;

    bool operator==(const AXAttributeValue&) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, AXElement, platform::Point, platform::Size,
                 platform::Rect, Array>
        storage_;
};

}  // namespace platform
