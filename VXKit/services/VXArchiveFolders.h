#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Numbered sub-folders of a folder (names of 1 to 17 decimal digits, "007" being 7), handed out
// one above the highest present. A folder made for a caller is always new: when the number is
// taken (another caller made it meanwhile, or the listing did not show it) the next one is tried.
class VXArchiveFolders {
public:
    static constexpr uint64_t kArchiveNumberLimit = 99999999999999999;
    // Only this many entries of a listing are looked at.
    static constexpr size_t kMaxEntriesLooked = 1001;

    // Ascending; from the first kMaxEntriesLooked entries of the listing, hidden ones included.
    static std::vector<uint64_t> numberedFoldersInFolder(const std::filesystem::path& folder);
    // As a decimal string; "1" for a folder without numbered folders; nullopt (logged) once the
    // highest has reached the limit.
    static std::optional<std::string> nextNumberForFolder(const std::filesystem::path& folder);
    // The next numbered folder inside the folder, made (with the folders above it) when asked;
    // a made folder did not exist before the call.
    static std::optional<std::filesystem::path> nextSubfolderForFolder(const std::filesystem::path& folder,
                                                                       bool create);
};
