#include "app/engine/SPSettingsCheck.h"

#include "VXKit/foundation/VXConfig.h"
#include "app/engine/SPPrefsDescription.h"
#include "app/engine/SPShortcutIdentifiers.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace {

// Whether the key's readers take the value as written (a boolean for an integer: "DefaultClick"
// is written as one).
bool takes(SPPrefsType type, const platform::Value& value) {
    switch (type) {
        case SPPrefsType::boolean: return value.isBoolean();
        case SPPrefsType::integer: return value.isInteger() || value.isBoolean();
        case SPPrefsType::real: return value.isInteger() || value.isReal();
        case SPPrefsType::count: return value.isInteger() && (value.isUnsigned() || *value.integerValue() >= 0);
        case SPPrefsType::string: return value.isString();
        case SPPrefsType::colour: return value.isData();
        case SPPrefsType::array: return value.isArray();
        case SPPrefsType::dictionary: return value.isDictionary();
        case SPPrefsType::integerOrString: return value.isInteger() || value.isString();
    }
    return true;
}

// Levenshtein's distance, letter case aside. Only the first 64 characters of a key count: a
// longer one is near no name, and the work stays small.
size_t distance(std::string_view a, std::string_view b) {
    constexpr size_t kCompared = 64;
    a = a.substr(0, kCompared);
    const auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

SPSettingsCheck::SPSettingsCheck() {
    for (const SPPrefsKeyRow& row : SPPrefsKeys) names_.emplace_back(row.name);
    for (const SPPrefsKeyRow& row : SPExtraPrefsKeys) names_.emplace_back(row.name);
    for (const std::string& identifier : SPShortcutIdentifiers::shortcutIdentifiers())
        shortcutKeys_.push_back(SPShortcutIdentifiers::prefsKeyForShortcutIdentifier(identifier));
    names_.insert(names_.end(), shortcutKeys_.begin(), shortcutKeys_.end());
}

std::optional<SPPrefsType> SPSettingsCheck::typeOf(std::string_view key) const {
    if (const SPPrefsKeyRow* row = SPPrefsKeyRowNamed(key)) return row->type;
    if (key.starts_with(SPShortcutIdentifiers::kPrefix)) {
        if (std::ranges::find(shortcutKeys_, key) != shortcutKeys_.end()) return SPPrefsType::dictionary;
        return std::nullopt;
    }
    // A configuration list of the same name takes the user's items or entries.
    const platform::Value list = VXBundleConfigValue(key);
    if (list.isArray()) return SPPrefsType::array;
    if (list.isDictionary()) return SPPrefsType::dictionary;
    return std::nullopt;
}

std::string SPSettingsCheck::nearestName(std::string_view key) const {
    return *std::ranges::min_element(names_, {}, [key](const std::string& name) { return distance(key, name); });
}

std::optional<std::string> SPSettingsCheck::faultOfName(std::string_view key) const {
    if (typeOf(key)) return std::nullopt;
    return "no setting is named " + SPPrefsDescription::quoted(key) + " (the nearest known name is " +
           SPPrefsDescription::quoted(nearestName(key)) + ")";
}

std::optional<std::string> SPSettingsCheck::faultOf(std::string_view key, const platform::Value& value) const {
    const std::optional<SPPrefsType> type = typeOf(key);
    if (!type) return faultOfName(key);
    if (takes(*type, value)) return std::nullopt;
    return SPPrefsDescription::quoted(key) + " takes " + std::string(SPPrefsDescription::typeText(*type)) + ", not " +
           SPPrefsDescription::valueText(value);
}
