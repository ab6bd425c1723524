#include "app/engine/SPPrefs.h"

#include "app/engine/SPColorArchive.h"
#include "app/engine/SPDefaultSettings.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace SPPrefs {

namespace {

struct Range {
    double minimum;
    double maximum;
};

// The ranges the preferences offer.
std::optional<Range> rangeFor(std::string_view key) {
    using K = SPPrefsKey;
    using X = SPExtraPrefsKey;
    static const std::map<std::string_view, Range, std::less<>> ranges = {
        {SPPrefsKeyName(K::DwellTimeSeconds), {0.05, 10}},
        {SPPrefsKeyName(K::MoveDistancePixels), {1, 100}},
        {SPPrefsKeyName(K::DwellDistancePixels), {0, 50}},
        {SPPrefsKeyName(K::ActivationInterval), {0.2, 10}},
        {SPPrefsKeyName(K::ClicksPanelOpacity2), {0.2, 1}},
        {SPPrefsKeyName(K::SoundsVolume), {0, 1}},
        {SPPrefsKeyName(K::AnimationSize), {0, 1}},
        {SPPrefsKeyName(K::ClicksPanelSize), {0, 1}},
        {SPPrefsKeyName(K::PopupsSize), {0, 1}},
        {SPPrefsKeyName(X::VXPopupInitialAlpha), {0, 1}},
        {SPPrefsKeyName(X::VXPopupFullAlpha), {0, 1}},
        {SPPrefsKeyName(K::QuickDragInterval), {0, 5}},
    };
    auto it = ranges.find(key);
    if (it == ranges.end()) return std::nullopt;
    return it->second;
}

platform::Value stored(std::string_view key) {
    return platform::UserDefaults::standard().objectForKey(SPDeclaredPrefsKey(key));
}

}  // namespace

bool boolValue(std::string_view key) { return platform::UserDefaults::standard().boolForKey(SPDeclaredPrefsKey(key)); }

int64_t integerValue(std::string_view key) {
    if (auto value = stored(key).integerValue()) return *value;
    return SPDefaultSettings::registeredValue(key).integerValue().value_or(0);
}

double numberValue(std::string_view key) {
    std::optional<double> value = stored(key).doubleValue();
    if (!value || !std::isfinite(*value)) value = SPDefaultSettings::registeredValue(key).doubleValue();
    if (!value) return 0;
    if (auto range = rangeFor(key)) return std::clamp(*value, range->minimum, range->maximum);
    return *value;
}

std::vector<std::string> stringArray(std::string_view key) {
    std::vector<std::string> strings;
    platform::Value value = stored(key);
    if (const platform::Array* array = value.asArray())
        for (const platform::Value& element : *array)
            if (const std::string* s = element.asString()) strings.push_back(*s);
    return strings;
}

std::vector<platform::Dictionary> dictionaryArray(std::string_view key) {
    std::vector<platform::Dictionary> dictionaries;
    platform::Value value = stored(key);
    if (const platform::Array* array = value.asArray())
        for (const platform::Value& element : *array)
            if (const platform::Dictionary* d = element.asDictionary()) dictionaries.push_back(*d);
    return dictionaries;
}

platform::Color colorValue(std::string_view key) {
    for (const platform::Value& candidate : {stored(key), SPDefaultSettings::registeredValue(key)})
        if (const platform::Data* data = candidate.asData())
            if (auto color = SPColorArchive::decode(*data)) return *color;
    return platform::Color::black();
}

}  // namespace SPPrefs
