#include "app/engine/SPPrefsDescription.h"

#include "VXKit/foundation/VXConfig.h"
#include "app/engine/SPShortcutIdentifiers.h"

#include <cstdio>

namespace SPPrefsDescription {

namespace {

std::string numberText(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// A value as JSON writes it, for the table.
std::string jsonText(const platform::Value& value) {
    if (const std::string* text = value.asString()) return quoted(*text);
    if (value.isBoolean()) return value.boolValue().value_or(false) ? "true" : "false";
    if (value.isInteger())
        return value.isUnsigned() ? std::to_string(static_cast<uint64_t>(*value.integerValue()))
                                  : std::to_string(*value.integerValue());
    if (value.isReal()) return numberText(*value.doubleValue());
    std::string items;
    if (const platform::Array* array = value.asArray()) {
        for (const platform::Value& item : *array) items += (items.empty() ? "" : ", ") + jsonText(item);
        return "[" + items + "]";
    }
    if (const platform::Dictionary* dictionary = value.asDictionary()) {
        for (const auto& [key, item] : *dictionary)
            items += (items.empty() ? "" : ", ") + quoted(key) + ": " + jsonText(item);
        return "{" + items + "}";
    }
    return value.description();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

std::string_view typeText(SPPrefsType type) {
    switch (type) {
        case SPPrefsType::boolean: return "true or false";
        case SPPrefsType::integer: return "a whole number";
        case SPPrefsType::real: return "a number";
        case SPPrefsType::count: return "a whole number from 0";
        case SPPrefsType::string: return "a text";
        case SPPrefsType::colour: return "a colour's archive (data)";
        case SPPrefsType::array: return "a list";
        case SPPrefsType::dictionary: return "an object";
        case SPPrefsType::integerOrString: return "a whole number or a text";
    }
    return "a value";
}

std::string valueText(const platform::Value& value) {
    if (const std::string* text = value.asString()) return "the text " + quoted(*text);
    if (value.isArray()) return "a list";
    if (value.isDictionary()) return "an object";
    if (value.isData()) return "data";
    return jsonText(value);
}

std::string quoted(std::string_view text) {
    constexpr size_t kShown = 64;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        switch (const char c = text[i]) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + (text.size() > kShown ? "…\"" : "\"");
}

std::string registeredText(const SPPrefsKeyRow& row) {
    using Kind = SPPrefsDefault::Kind;
    const SPPrefsDefault& d = row.registered;
    switch (d.kind) {
        case Kind::none: return "—";
        case Kind::text: return "`" + quoted(d.text) + "`";
        case Kind::empty: return row.type == SPPrefsType::dictionary ? "`{}`" : "`[]`";
        case Kind::configList:
            return "`" + jsonText(VXBundleConfigValue(d.text)) + "` (Config.plist's " + std::string(d.text) + ")";
        case Kind::colour:
            return "red " + numberText(d.colour.red) + ", green " + numberText(d.colour.green) + ", blue " +
                   numberText(d.colour.blue) + ", alpha " + numberText(d.colour.alpha);
        case Kind::number: break;
    }
    if (row.type == SPPrefsType::boolean) return d.number != 0 ? "`true`" : "`false`";
    return "`" + numberText(d.number) + "`";
}

std::string markdownTable() {
    std::string table = "| setting | takes | registered value | range |\n|---|---|---|---|\n";
    const auto add = [&table](const auto& rows) {
        for (const SPPrefsKeyRow& row : rows) {
            const std::string range =
                row.range ? numberText(row.range->minimum) + " to " + numberText(row.range->maximum) : "";
            table += "| `" + std::string(row.name) + "` | " + std::string(typeText(row.type)) + " | " +
                     registeredText(row) + " | " + range + " |\n";
        }
    };
    add(SPPrefsKeys);
    add(SPExtraPrefsKeys);
    return table + "\n" + "From `" + std::string(SPExtraPrefsKeys.front().name) +
           "` on, the keys are the domain's others: the pop-up's alphas, hidden switches and what the "
           "program keeps for itself. A key with no registered value (—) reads as false, 0 or nothing until "
           "it is set. A number outside its range is read as the nearest end of it.\n\n" +
           "Besides these, `" + std::string(SPShortcutIdentifiers::kPrefix) +
           "` followed by a shortcut's name takes an object such as `{\"keyCode\": 96, \"modifierFlags\": 0}` "
           "(the names: " +
           joined(SPShortcutIdentifiers::shortcutIdentifiers()) +
           "), and a setting named after one of the configuration lists of resources/Config.plist adds its "
           "items to that list, or its entries to that object.\n";
}

}  // namespace SPPrefsDescription
