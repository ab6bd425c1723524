#pragma once

#include <string_view>

// Where the engine reads settings keys. The standard reader answers the application's user
// defaults; tests install their own.
class SPSettingsReader {
public:
    virtual ~SPSettingsReader() = default;
    // NO for a key that is not set.
    virtual bool boolForKey(std::string_view key) const = 0;

    static const SPSettingsReader& standard();
    // nullptr goes back to the user defaults. The caller keeps the reader alive meanwhile.
    static void setStandard(const SPSettingsReader* reader);
};
