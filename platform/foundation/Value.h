#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Value;

using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value, std::less<>>;
using Data = std::vector<uint8_t>;

// A date, as seconds since the property-list reference date (2001-01-01 00:00:00 UTC).
struct Date {
    double secondsSinceReferenceDate = 0;
    bool operator==(const Date&) const = default;
};

// A property-list value: null, boolean, integer, real, string, data, date, array or dictionary.
// Settings, configuration lists, interface files and scripting all speak it. Values are plain
// C++ values (copying copies); integers are signed 64-bit, with an unsigned flag so that an
// unsigned 64-bit counter round-trips through a property list.
class Value {
public:
// g++ 12 takes the scoped enumerators below for declarations that shadow the types of the same
// names; they cannot, as they are only ever named through Type::.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Type { Null, Boolean, Integer, Real, String, Data, Date, Array, Dictionary };
#pragma GCC diagnostic pop

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(int i) : storage_(Integer{i, false}) {}
    Value(long i) : storage_(Integer{static_cast<int64_t>(i), false}) {}
    Value(long long i) : storage_(Integer{static_cast<int64_t>(i), false}) {}
    Value(unsigned u) : storage_(Integer{static_cast<int64_t>(u), false}) {}
    Value(unsigned long u) : storage_(Integer{static_cast<int64_t>(u), true}) {}
    Value(unsigned long long u) : storage_(Integer{static_cast<int64_t>(u), true}) {}
    Value(double d) : storage_(d) {}
    Value(float f) : storage_(static_cast<double>(f)) {}
    Value(const char* s) : storage_(std::string(s)) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(std::string_view s) : storage_(std::string(s)) {}
    Value(Data d) : storage_(std::move(d)) {}
    Value(Date d) : storage_(d) {}
    Value(Array a) : storage_(std::move(a)) {}
    Value(Dictionary d) : storage_(std::move(d)) {}

    static Value array(std::initializer_list<Value> items) { return Value(Array(items)); }
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> items) {
        return Value(Dictionary(items));
    }

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isBoolean() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    // True for an integer stored as unsigned 64-bit.
    bool isUnsigned() const;

    // Exact accessors: nullptr when the value is of another type.
    const std::string* asString() const { return std::get_if<std::string>(&storage_); }
    const Data* asData() const { return std::get_if<Data>(&storage_); }
    const Date* asDate() const { return std::get_if<Date>(&storage_); }
    const Array* asArray() const { return std::get_if<Array>(&storage_); }
    Array* asArray() { return std::get_if<Array>(&storage_); }
    const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&storage_); }
    Dictionary* asDictionary() { return std::get_if<Dictionary>(&storage_); }

    // Numeric coercions as the original's number objects answer them: booleans are 0 and 1,
    // reals truncate toward zero and saturate (NaN gives 0). Non-numbers give std::nullopt.
    std::optional<bool> boolValue() const;
    std::optional<int64_t> integerValue() const;
    std::optional<uint64_t> unsignedValue() const;
    std::optional<double> doubleValue() const;

    // The dictionary entry for a key, or nullptr (also when this is not a dictionary).
    const Value* find(std::string_view key) const;
    // The array element at an index, or nullptr (also when this is not an array).
    const Value* at(size_t index) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A short human-readable form for logs, tests and transcripts (not a storage format).
    std::string description() const;

private:
    struct Integer {
        int64_t value = 0;
        bool isUnsigned = false;
    };
    std::variant<std::monostate, bool, Integer, double, std::string, Data, Date, Array, Dictionary> storage_;
};

}  // namespace platform
