#pragma once

#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/Value.h"

#include <string_view>

// The values the program registers for its settings once per process at start-up. Registered
// values are never written into the user's domain: a key the user never changed follows them.
namespace SPDefaultSettings {

// The registration dictionary: the registered keys of the settings table, then the pop-up
// window's "VXPopupInitialAlpha", "VXPopupFullAlpha" and "ClassicStyle", each with the value its
// row of the table gives. "ClicksPanelClicks" is the configuration list "DefaultPanelClicks" as
// it reads at the moment of the call.
platform::Dictionary registrationDictionary();

// Registers the dictionary with the standard user defaults.
void registerDefaults();

// The registered value of a key, or null for a key that is not registered.
platform::Value registeredValue(std::string_view key);
platform::Value registeredValue(const SPPrefsKeyRow& row);

}  // namespace SPDefaultSettings
