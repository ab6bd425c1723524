#include "platform/foundation/Value.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

int64_t saturatingTruncate(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace

bool Value::isUnsigned() const {
    const auto* i = std::get_if<Integer>(&storage_);
    return i && i->isUnsigned;
}

std::optional<bool> Value::boolValue() const {
    switch (type()) {
        case Type::Boolean: return std::get<bool>(storage_);
        case Type::Integer: return std::get<Integer>(storage_).value != 0;
        case Type::Real: return std::get<double>(storage_) != 0.0;
        default: return std::nullopt;
    }
}

std::optional<int64_t> Value::integerValue() const {
    switch (type()) {
        case Type::Boolean: return std::get<bool>(storage_) ? 1 : 0;
        case Type::Integer: return std::get<Integer>(storage_).value;
        case Type::Real: return saturatingTruncate(std::get<double>(storage_));
        default: return std::nullopt;
    }
}

std::optional<uint64_t> Value::unsignedValue() const {
    switch (type()) {
        case Type::Boolean: return std::get<bool>(storage_) ? 1u : 0u;
        case Type::Integer: return static_cast<uint64_t>(std::get<Integer>(storage_).value);
        case Type::Real: {
            double d = std::get<double>(storage_);
            if (std::isnan(d) || d <= 0) return 0u;
            if (d >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
            return static_cast<uint64_t>(d);
        }
        default: return std::nullopt;
    }
}

std::optional<double> Value::doubleValue() const {
    switch (type()) {
        case Type::Boolean: return std::get<bool>(storage_) ? 1.0 : 0.0;
        case Type::Integer: {
            const Integer& i = std::get<Integer>(storage_);
            return i.isUnsigned ? static_cast<double>(static_cast<uint64_t>(i.value)) : static_cast<double>(i.value);
        }
        case Type::Real: return std::get<double>(storage_);
        default: return std::nullopt;
    }
}

const Value* Value::find(std::string_view key) const {
    const auto* d = asDictionary();
    if (!d) return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

const Value* Value::at(size_t index) const {
    const auto* a = asArray();
    if (!a || index >= a->size()) return nullptr;
    return &(*a)[index];
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Null: return true;
        case Type::Boolean: return std::get<bool>(storage_) == std::get<bool>(other.storage_);
        case Type::Integer: return std::get<Integer>(storage_).value == std::get<Integer>(other.storage_).value;
        case Type::Real: return std::get<double>(storage_) == std::get<double>(other.storage_);
        case Type::String: return std::get<std::string>(storage_) == std::get<std::string>(other.storage_);
        case Type::Data: return std::get<Data>(storage_) == std::get<Data>(other.storage_);
        case Type::Date: return std::get<Date>(storage_) == std::get<Date>(other.storage_);
        case Type::Array: return std::get<Array>(storage_) == std::get<Array>(other.storage_);
        case Type::Dictionary: return std::get<Dictionary>(storage_) == std::get<Dictionary>(other.storage_);
    }
    return false;
}

std::string Value::description() const {
    switch (type()) {
        case Type::Null: return "null";
        case Type::Boolean: return std::get<bool>(storage_) ? "YES" : "NO";
        case Type::Integer: {
            const Integer& i = std::get<Integer>(storage_);
            return i.isUnsigned ? std::to_string(static_cast<uint64_t>(i.value)) : std::to_string(i.value);
        }
        case Type::Real: {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(storage_));
            return buffer;
        }
        case Type::String: return "\"" + std::get<std::string>(storage_) + "\"";
        case Type::Data: return "<" + std::to_string(std::get<Data>(storage_).size()) + " bytes>";
        case Type::Date: {
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, "@%.3f", std::get<Date>(storage_).secondsSinceReferenceDate);
            return buffer;
        }
        case Type::Array: {
            std::string out = "(";
            const char* separator = "";
            for (const Value& v : std::get<Array>(storage_)) {
                out += separator;
                out += v.description();
                separator = ", ";
            }
            return out + ")";
        }
        case Type::Dictionary: {
            std::string out = "{";
            const char* separator = "";
            for (const auto& [k, v] : std::get<Dictionary>(storage_)) {
                out += separator;
                out += k;
                out += " = ";
                out += v.description();
                separator = "; ";
            }
            return out + "}";
        }
    }
    return {};
}

}  // namespace platform
