#include "app/engine/SPPrefs.h"

#include "app/engine/SPColorArchive.h"
#include "app/engine/SPDefaultSettings.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace SPPrefs {

namespace {

// In debug builds a key read as another type than its row gives stops the program here, as an
// undeclared key does: the reader would fall back to a default nobody meant.
void expectType(std::string_view key, std::initializer_list<SPPrefsType> types) {
#ifndef NDEBUG
    const SPPrefsKeyRow* row = SPPrefsKeyRowNamed(key);
    if (row && std::ranges::find(types, row->type) == types.end()) {
        std::fprintf(stderr, "settings key \"%.*s\" read as another type than it holds\n", static_cast<int>(key.size()),
                     key.data());
        std::abort();
    }
#else
    (void)key;
    (void)types;
#endif
}

platform::Value stored(std::string_view key) {
    return platform::UserDefaults::standard().objectForKey(SPDeclaredPrefsKey(key));
}

}  // namespace

bool boolValue(std::string_view key) {
    expectType(key, {SPPrefsType::boolean});
    return platform::UserDefaults::standard().boolForKey(SPDeclaredPrefsKey(key));
}

int64_t integerValue(std::string_view key) {
    expectType(key, {SPPrefsType::integer, SPPrefsType::count});
    if (auto value = stored(key).integerValue()) return *value;
    return SPDefaultSettings::registeredValue(key).integerValue().value_or(0);
}

double numberValue(std::string_view key) {
    expectType(key, {SPPrefsType::real, SPPrefsType::integer});
    std::optional<double> value = stored(key).doubleValue();
    if (!value || !std::isfinite(*value)) value = SPDefaultSettings::registeredValue(key).doubleValue();
    if (!value) return 0;
    if (const SPPrefsKeyRow* row = SPPrefsKeyRowNamed(key); row && row->range)
        return std::clamp(*value, row->range->minimum, row->range->maximum);
    return *value;
}

std::vector<std::string> stringArray(std::string_view key) {
    expectType(key, {SPPrefsType::array});
    std::vector<std::string> strings;
    platform::Value value = stored(key);
    if (const platform::Array* array = value.asArray())
        for (const platform::Value& element : *array)
            if (const std::string* s = element.asString()) strings.push_back(*s);
    return strings;
}

std::vector<platform::Dictionary> dictionaryArray(std::string_view key) {
    expectType(key, {SPPrefsType::array});
    std::vector<platform::Dictionary> dictionaries;
    platform::Value value = stored(key);
    if (const platform::Array* array = value.asArray())
        for (const platform::Value& element : *array)
            if (const platform::Dictionary* d = element.asDictionary()) dictionaries.push_back(*d);
    return dictionaries;
}

platform::Color colorValue(std::string_view key) {
    expectType(key, {SPPrefsType::colour});
    for (const platform::Value& candidate : {stored(key), SPDefaultSettings::registeredValue(key)})
        if (const platform::Data* data = candidate.asData())
            if (auto color = SPColorArchive::decode(*data)) return *color;
    return platform::Color::black();
}

}  // namespace SPPrefs
