#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Every item below a package folder, hidden ones included, links never followed: what a
// package holds, as its signatures see it.
class VXPackageListing {
public:
    enum class Kind { Folder, File, Link, Other };

    struct Entry {
        std::filesystem::path path;
        // From the package folder, components joined by "/".
        std::string relativePath;
        Kind kind;
        // The item or a folder above it (inside the package) has a name beginning with a dot.
        bool hidden;
        // Folders of the package above the item.
        size_t depth;
    };

    // Sorted by relative path, byte by byte; nullopt when a folder cannot be listed or an item's
    // kind cannot be read. Folders are entered without recursion, so a deep package cannot
    // exhaust the stack.
    static std::optional<std::vector<Entry>> list(const std::filesystem::path& package);
};
