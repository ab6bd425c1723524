#include "platform/foundation/SearchPaths.h"

#include "platform/foundation/ProcessInfo.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::filesystem::path relativePathInHome(SearchPathDirectory directory) {
    switch (directory) {
        case SearchPathDirectory::Library: return "Library";
        case SearchPathDirectory::Documents: return "Documents";
        case SearchPathDirectory::Desktop: return "Desktop";
        case SearchPathDirectory::Caches: return "Library/Caches";
        case SearchPathDirectory::ApplicationSupport: return "Library/Application Support";
    }
    return {};
}

bool sameVolume(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

Result<std::filesystem::path> makeTemporaryFolder(const std::filesystem::path& parent, const char* prefix) {
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return Result<std::filesystem::path>::failure(
            "cannot make a temporary folder in " + parent.string() + ": " + std::strerror(errno), errno);
    return std::filesystem::path(pattern);
}

}  // namespace

std::vector<std::filesystem::path> SearchPaths::userDirectories(SearchPathDirectory directory) {
    const std::filesystem::path relative = relativePathInHome(directory);
    if (relative.empty()) return {};
    return {ProcessInfo::shared().homeDirectory() / relative};
}

Result<std::filesystem::path> SearchPaths::itemReplacementDirectory(const std::filesystem::path& appropriateFor) {
    const std::filesystem::path shared = ProcessInfo::shared().homeDirectory() / "Library/Caches/TemporaryItems";
    std::error_code error;
    std::filesystem::create_directories(shared, error);
    if (!error && sameVolume(shared, appropriateFor)) return makeTemporaryFolder(shared, "Replacement-");
    return makeTemporaryFolder(appropriateFor.parent_path(), ".Replacement-");
}

}  // namespace platform
