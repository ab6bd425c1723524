#pragma once

#include "VXKit/foundation/VXBlockObserver.h"
#include "app/engine/SPPrefsKeys.h"

#include <initializer_list>
#include <string_view>

// The program's own settings observed as VXObserveDefaultsKeys observes any key: the block runs
// at once and after every change of one of the keys, for as long as the returned observer lasts.
[[nodiscard]] VXBlockObserver SPObservePrefsKeys(std::initializer_list<SPPrefsKey> keys, VXBlock block);
// A key named by text (a shortcut's key); in debug builds one nobody declared stops the program.
[[nodiscard]] VXBlockObserver SPObservePrefsKey(std::string_view key, VXBlock block);
