#include "VXKit/foundation/VXURLExtensions.h"

#include "platform/foundation/TrashFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using platform::URL;

namespace {

// The file path of the address, standardised ("a/./b/../c/" is "a/c"); nullopt for other
// addresses.
std::optional<fs::path> standardPath(const URL& url) {
    std::optional<fs::path> path = url.filePath();
    if (!path) return std::nullopt;
    fs::path normal = path->lexically_normal();
    if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
    return normal;
}

std::optional<fs::file_status> reachableStatus(const URL& url) {
    const std::optional<fs::path> path = standardPath(url);
    if (!path) return std::nullopt;
    std::error_code error;
    const fs::file_status status = fs::status(*path, error);
    if (error || !fs::exists(status)) return std::nullopt;
    return status;
}

}  // namespace

std::optional<URL> standardizedFileURL(const URL& url) {
    const std::optional<fs::path> path = standardPath(url);
    if (!path) return std::nullopt;
    return URL::fileURL(*path);
}

bool isReachableFileOrDirectoryURL(const URL& url) { return reachableStatus(url).has_value(); }

bool isReachableFileOnlyURL(const URL& url) {
    const auto status = reachableStatus(url);
    return status && !fs::is_directory(*status);
}

bool isReachableDirectoryOnlyURL(const URL& url) {
    const auto status = reachableStatus(url);
    return status && fs::is_directory(*status);
}

std::optional<uint64_t> fileSize(const URL& url) {
    if (!isReachableFileOnlyURL(url)) return std::nullopt;
    std::error_code error;
    const uintmax_t size = fs::file_size(*standardPath(url), error);
    if (error) return std::nullopt;
    return static_cast<uint64_t>(size);
}

bool isTrashedFile(const URL& url) {
    const std::optional<fs::path> path = standardPath(url);
    return path && platform::TrashFolder::relationshipTo(*path) == platform::ItemRelationship::contains;
}

std::optional<URL> parentURL(const URL& url) {
    const std::optional<fs::path> path = standardPath(url);
    if (!path || !isReachableFileOrDirectoryURL(url) || !path->has_relative_path()) return std::nullopt;
    return URL::fileURL(path->parent_path());
}

std::vector<URL> allParentURLs(const URL& url) {
    const std::optional<fs::path> path = standardPath(url);
    if (!path) return {};
    std::vector<URL> chain{URL::fileURL(*path)};  // standardised
    while (std::optional<URL> parent = parentURL(chain.back())) chain.push_back(std::move(*parent));
    return chain;
}

void removeFileAndParentIfEmpty(const URL& url) {
    if (!isReachableFileOrDirectoryURL(url)) return;
    const fs::path path = *standardPath(url);
    // The root is never removed, whoever asks.
    if (!path.has_relative_path()) return;
    std::error_code ignored;
    fs::remove_all(path, ignored);
    std::error_code listing;
    if (fs::is_empty(path.parent_path(), listing) && !listing) fs::remove(path.parent_path(), ignored);
}

VXQueryDictionary queryDictionary(const URL& url) {
    const std::optional<std::string> query = url.query();
    return query ? parseQuery(*query) : VXQueryDictionary{};
}
