#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names of items inside a folder. A name is always one item directly inside the folder: names
// that cannot be one ("", ".", "..", or holding "/" or a NUL) name nothing.

// nullopt for a name that names nothing.
std::optional<std::filesystem::path> VXPathForNameInFolder(const std::filesystem::path& folder, std::string_view name);
// Anything counts, a link that points nowhere too.
bool VXNameExistsInFolder(const std::filesystem::path& folder, std::string_view name);
// A file name not yet present in the folder: the base name ("/", ":" and "?" made "-", cut to 64
// UTF-16 units) with the extension (given with its dot, or empty), else the same with " 1" to
// " 20" before the extension. nullopt when all 21 exist or the name would name nothing.
std::optional<std::string> VXUniqueFileName(const std::filesystem::path& folder, std::string_view baseName,
                                            std::string_view extension);
