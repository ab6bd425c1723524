#include "VXKit/foundation/VXConfig.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <iterator>
#include <optional>

namespace {

using platform::Value;

// Read afresh on purpose: the file may change while the program runs.
Value bundleConfigFile() {
    auto path = platform::Bundle::mainBundle().pathForResource("Config", "plist");
    if (!path) return {};
    auto contents = platform::PropertyList::readFile(*path);
    if (!contents || !contents->isDictionary()) return {};
    return std::move(*contents);
}

// The two sources of a list, bundle first.
std::pair<Value, Value> sources(std::string_view name) {
    return {VXBundleConfigValue(name), platform::UserDefaults::standard().objectForKey(name)};
}

template <class T>
using Convert = std::optional<T> (*)(const Value&);

std::optional<Value> anyValue(const Value& value) { return value; }

std::optional<std::string> stringValue(const Value& value) {
    if (const std::string* text = value.asString()) return *text;
    return std::nullopt;
}

std::optional<int64_t> integerValue(const Value& value) {
    if (!value.isInteger()) return std::nullopt;
    return value.integerValue();
}

template <class T>
std::vector<T> mergedArray(std::string_view name, Convert<T> convert) {
    std::vector<T> merged;
    auto [bundle, user] = sources(name);
    for (const Value* source : {&bundle, &user}) {
        if (const platform::Array* elements = source->asArray())
            for (const Value& element : *elements)
                if (std::optional<T> item = convert(element)) merged.push_back(std::move(*item));
    }
    return merged;
}

template <class T>
std::map<std::string, T, std::less<>> mergedDictionary(std::string_view name, Convert<T> convert) {
    std::map<std::string, T, std::less<>> merged;
    auto [bundle, user] = sources(name);
    for (const Value* source : {&bundle, &user}) {
        if (const platform::Dictionary* entries = source->asDictionary())
            for (const auto& [key, value] : *entries)
                if (std::optional<T> item = convert(value)) merged.insert_or_assign(key, std::move(*item));
    }
    return merged;
}

}  // namespace

Value VXBundleConfigValue(std::string_view name) {
    const Value file = bundleConfigFile();
    const Value* value = file.find(name);
    return value ? *value : Value();
}

platform::Array VXMergedConfigArray(std::string_view name) { return mergedArray<Value>(name, anyValue); }

platform::Dictionary VXMergedConfigDictionary(std::string_view name) { return mergedDictionary<Value>(name, anyValue); }

namespace VXConfig {

platform::Array arrayWithConfigName(std::string_view name) { return VXMergedConfigArray(name); }

std::vector<std::string> stringArrayWithConfigName(std::string_view name) {
    return mergedArray<std::string>(name, stringValue);
}

std::vector<int64_t> integerArrayWithConfigName(std::string_view name) {
    return mergedArray<int64_t>(name, integerValue);
}

platform::Dictionary dictionaryWithConfigName(std::string_view name) { return VXMergedConfigDictionary(name); }

std::map<std::string, std::string, std::less<>> stringDictionaryWithConfigName(std::string_view name) {
    return mergedDictionary<std::string>(name, stringValue);
}

std::set<std::string, std::less<>> stringSetFromArrayWithConfigName(std::string_view name) {
    auto elements = stringArrayWithConfigName(name);
    return {std::make_move_iterator(elements.begin()), std::make_move_iterator(elements.end())};
}

std::set<int64_t> integerSetFromArrayWithConfigName(std::string_view name) {
    auto elements = integerArrayWithConfigName(name);
    return {elements.begin(), elements.end()};
}

}  // namespace VXConfig
