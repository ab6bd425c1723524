#include "VXKit/services/VXAppSupportDir.h"

#include "VXKit/services/VXFileNames.h"

namespace {

// A folder itself, not a link to one.
bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::optional<std::filesystem::path> VXAppSupportDir::specialDir(platform::SearchPathDirectory directory,
                                                                 std::string_view name) {
    const auto folders = platform::SearchPaths::userDirectories(directory);
    if (folders.empty()) return std::nullopt;
    // A folder name is one item inside the user's folder, like a file name: "..", "" or a name
    // with "/" would reach outside it.
    const auto named = VXPathForNameInFolder(folders.front(), name);
    if (!named) return std::nullopt;
    const std::filesystem::path& folder = *named;
    // The folder itself: a link planted in its place would take what the program writes there
    // wherever it points.
    if (isFolder(folder)) return folder;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) return std::nullopt;
    std::filesystem::create_directories(folder, error);
    if (error || !isFolder(folder)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> VXAppSupportDir::appSupportDirWithName(std::string_view name) {
    return specialDir(platform::SearchPathDirectory::ApplicationSupport, name);
}

std::optional<std::filesystem::path> VXAppSupportDir::copyFile(const std::filesystem::path& source,
                                                               std::string_view folderName, std::string_view fileName) {
    if (source.empty()) return std::nullopt;
    const auto folder = appSupportDirWithName(folderName);
    if (!folder) return std::nullopt;
    const auto destination = VXPathForNameInFolder(*folder, fileName);
    std::error_code error;
    if (!destination || !std::filesystem::exists(source, error)) return std::nullopt;
    // The same file under another spelling (a link, "..") counts as the destination itself:
    // removing the destination would remove the source.
    if (*destination == source || std::filesystem::equivalent(source, *destination, error)) return std::nullopt;

    // The copy is made beside the destination first, so that a failed copy leaves the old one.
    auto staging = platform::SearchPaths::itemReplacementDirectory(*folder);
    if (!staging) return std::nullopt;
    const std::filesystem::path copy = *staging / destination->filename();
    std::filesystem::copy(
        source, copy, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, error);
    bool placed = false;
    if (!error) {
        // A file renamed over a file replaces it at once; a folder on either side must go first.
        const bool renameReplaces = !isFolder(*destination) && !isFolder(copy);
        if (!renameReplaces) std::filesystem::remove_all(*destination, error);
        if (!error) std::filesystem::rename(copy, *destination, error);
        placed = !error;
    }
    std::filesystem::remove_all(*staging, error);
    if (!placed) return std::nullopt;
    return destination;
}

std::optional<std::filesystem::path> VXAppSupportDir::copyFile(const std::filesystem::path& source,
                                                               std::string_view folderName) {
    return copyFile(source, folderName, source.filename().string());
}

std::optional<std::filesystem::path> VXAppSupportDir::tempDirForAppSupportDir(std::string_view name) {
    const auto folder = appSupportDirWithName(name);
    if (!folder) return std::nullopt;
    auto temporary = platform::SearchPaths::itemReplacementDirectory(*folder);
    if (!temporary) return std::nullopt;
    return *temporary;
}
