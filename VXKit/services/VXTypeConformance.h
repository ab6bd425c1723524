#pragma once

#include <string_view>

// Whether a type identifier conforms to plain text ("public.plain-text") or to a file address
// ("public.file-url").
bool VXTypeConformsToPlainText(std::string_view type);
bool VXTypeConformsToFileURL(std::string_view type);
