#pragma once

#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/Value.h"

#include <string>
#include <string_view>

// The settings-key table in words, for those who write settings by hand (a scenario's settings,
// its set steps): what a key of each type takes, as JSON writes it, and the whole table as the
// documentation of scenarios shows it. tools/settings_table prints the table and holds
// docs/scenarios.md to it.
namespace SPPrefsDescription {

// What a setting of the type takes: "true or false", "a number", "a list", …
std::string_view typeText(SPPrefsType type);

// A value as a person wrote it: true, 0.6, the text "slow", a list, an object.
std::string valueText(const platform::Value& value);

// A text in double quotes, with quotes, backslashes and line ends escaped as JSON escapes them,
// cut short past 64 characters: fit for one line of a message.
std::string quoted(std::string_view text);

// The registered value of a row as the table shows it: JSON in backticks, "—" for none.
std::string registeredText(const SPPrefsKeyRow& row);

// Every key the program declares, one row each (name, type, registered value, range), then a
// note on the keys outside the table: the shortcuts' keys and the configuration lists.
std::string markdownTable();

}  // namespace SPPrefsDescription
