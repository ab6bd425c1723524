#include "VXKit/services/VXDefaultsBool.h"

#include "platform/foundation/UserDefaults.h"

bool VXDefaultsBool(std::string_view key) { return platform::UserDefaults::standard().boolForKey(key); }
