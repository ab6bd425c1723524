#include "VXKit/services/VXPackageListing.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

VXPackageListing::Kind kindOf(const fs::file_status& status) {
    if (fs::is_symlink(status)) return VXPackageListing::Kind::Link;
    if (fs::is_directory(status)) return VXPackageListing::Kind::Folder;
    if (fs::is_regular_file(status)) return VXPackageListing::Kind::File;
    return VXPackageListing::Kind::Other;
}

}  // namespace

std::optional<std::vector<VXPackageListing::Entry>> VXPackageListing::list(const fs::path& package) {
    std::vector<Entry> entries;
    struct Pending {
        fs::path folder;
        std::string relativePath;
        bool hidden;
        size_t depth;
    };
    std::vector<Pending> folders{{package, "", false, 0}};
    while (!folders.empty()) {
        const Pending folder = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        fs::directory_iterator items(folder.folder, error);
        for (; !error && items != fs::directory_iterator(); items.increment(error)) {
            const fs::path path = items->path();
            const std::string name = path.filename().string();
            std::error_code unreadable;
            const fs::file_status status = items->symlink_status(unreadable);
            if (unreadable) return std::nullopt;
            Entry entry{path, folder.relativePath.empty() ? name : folder.relativePath + "/" + name, kindOf(status),
                        folder.hidden || name.starts_with('.'), folder.depth};
            if (entry.kind == Kind::Folder)
                folders.push_back({path, entry.relativePath, entry.hidden, folder.depth + 1});
            entries.push_back(std::move(entry));
        }
        if (error) return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relativePath < b.relativePath; });
    return entries;
}
