#pragma once

#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"

#include <string>
#include <string_view>
#include <vector>

// The typed reader of the program's settings, the one way the program reads a setting of the
// settings-key table. Any same-user process can write the settings file, so a stored value of
// the wrong type or a non-finite number never reaches the engine: the registered value of the
// key's row serves instead, and numbers are clamped to the row's range. In debug builds a key
// read as another type than its row gives stops the program.
namespace SPPrefs {

bool boolValue(std::string_view key);
// Numbers as integers (reals truncated); anything else: the registered value.
int64_t integerValue(std::string_view key);
// Finite numbers clamped to the key's range; anything else: the registered value (or 0). The
// engine's dwell timer and the overlay's countdown both read "DwellTimeSeconds" here.
double numberValue(std::string_view key);
// The strings of an array setting; elements of another kind are skipped.
std::vector<std::string> stringArray(std::string_view key);
// The dictionaries of an array setting; elements of another kind are skipped.
std::vector<platform::Dictionary> dictionaryArray(std::string_view key);
// A colour setting in its stored form; anything else: the registered colour (or black).
platform::Color colorValue(std::string_view key);

inline bool boolValue(SPPrefsKey key) { return boolValue(SPPrefsKeyName(key)); }
inline int64_t integerValue(SPPrefsKey key) { return integerValue(SPPrefsKeyName(key)); }
inline double numberValue(SPPrefsKey key) { return numberValue(SPPrefsKeyName(key)); }
inline std::vector<std::string> stringArray(SPPrefsKey key) { return stringArray(SPPrefsKeyName(key)); }
inline std::vector<platform::Dictionary> dictionaryArray(SPPrefsKey key) {
    return dictionaryArray(SPPrefsKeyName(key));
}
inline platform::Color colorValue(SPPrefsKey key) { return colorValue(SPPrefsKeyName(key)); }
inline bool boolValue(SPExtraPrefsKey key) { return boolValue(SPPrefsKeyName(key)); }

}  // namespace SPPrefs
