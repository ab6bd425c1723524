#pragma once

#include "platform/foundation/SearchPaths.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The program's folders in the user's standard folders (Application Support above all), made
// when missing, and copies of files into them. nullopt stands for "none".
class VXAppSupportDir {
public:
    // The named folder inside the user's first folder of that code, made (with the folders
    // above it) when missing; nullopt when it cannot be made, something else has that name (a
    // file, or a link even to a folder), or the name is not one item inside that folder ("", ".",
    // "..", a "/" in it).
    static std::optional<std::filesystem::path> specialDir(platform::SearchPathDirectory directory,
                                                           std::string_view name);
    static std::optional<std::filesystem::path> appSupportDirWithName(std::string_view name);

    // Copies the source into the named Application Support folder under the file name, replacing
    // what is there, and answers the copy's path. Nothing is copied when the source is missing or
    // is the destination itself; a copy that fails after the old one was removed leaves none.
    static std::optional<std::filesystem::path> copyFile(const std::filesystem::path& source,
                                                         std::string_view folderName, std::string_view fileName);
    // The same under the source's own file name.
    static std::optional<std::filesystem::path> copyFile(const std::filesystem::path& source,
                                                         std::string_view folderName);

    // A fresh temporary folder on the volume of the named Application Support folder, for items
    // that then replace items there. The caller removes it.
    static std::optional<std::filesystem::path> tempDirForAppSupportDir(std::string_view name);
};
