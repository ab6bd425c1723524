#pragma once

#include <string_view>

// The setting's boolean value in the application's user defaults; false when unset.
bool VXDefaultsBool(std::string_view key);
