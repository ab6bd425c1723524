#include "VXKit/services/VXPasteboardItemArchive.h"

#include "VXKit/foundation/VXLog.h"
#include "VXKit/services/VXArchiveFileName.h"
#include "VXKit/services/VXArchiveRecord.h"
#include "VXKit/services/VXPackageFileReader.h"
#include "VXKit/services/VXRegexUtils.h"
#include "VXKit/services/VXTypeConformance.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/TypeIdentifiers.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;
using platform::PasteboardItem;

namespace {

constexpr std::string_view kFallbackExtension = "txt";

std::string folderURL(const fs::path& folder) { return platform::fileURLString(folder, true); }

// The folder itself, not a link to one.
bool isRealFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(folder, error));
}

struct StoredFile {
    VXArchiveFileName name;
    fs::path path;
};

// The regular files of the stored form directly in the folder, in the order listed. Links,
// folders and other names are passed over.
std::vector<StoredFile> storedFilesIn(const fs::path& folder) {
    std::vector<StoredFile> files;
    if (!isRealFolder(folder)) return files;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code unreadable;
        if (!fs::is_regular_file(entries->symlink_status(unreadable))) continue;
        auto name = VXArchiveFileName::parse(entries->path().filename().string());
        if (name) files.push_back({std::move(*name), entries->path()});
    }
    return files;
}

// Moves without replacing anything at the destination; across volumes by copying, then
// removing the original.
std::error_code moveItem(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    std::error_code error(errno, std::generic_category());
    if (error != std::errc::cross_device_link) return error;
    if (fs::exists(fs::symlink_status(to, error))) return std::make_error_code(std::errc::file_exists);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(to, ignored);
        return error;
    }
    fs::remove_all(from, error);
    return error;
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

// Removes the files the archive's record names, the record, and then the folder, which goes only
// once nothing else is left in it: an archive opened over a folder of documents never takes a
// document with it, whatever its name. A link in the folder's place goes, never what it points
// to. True when the folder is gone.
bool removeArchiveFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::exists(status)) return true;
    if (!fs::is_directory(status)) return fs::remove(folder, error);
    bool removedAll = true;
    for (const std::string& name : VXArchiveRecord::namesIn(folder))
        if (isRegularFile(folder / name) && !fs::remove(folder / name, error)) removedAll = false;
    if (isRegularFile(folder / VXArchiveRecord::kFileName)) fs::remove(folder / VXArchiveRecord::kFileName, error);
    return fs::remove(folder, error) && removedAll;
}

}  // namespace

std::string VXPasteboardItemArchive::extensionForType(std::string_view type, std::string_view fallback) {
    if (VXTypeConformsToPlainText(type)) return "txt";
    const auto preferred = platform::TypeIdentifiers::preferredFilenameExtension(type);
    if (preferred) {
        // An extension whose search gave up is not known to be one word: the fallback serves.
        const auto oneWord = vx_isMatchedByRegex(*preferred, "^[^\\.]+$");
        if (oneWord.ok() && *oneWord) return *preferred;
    }
    return std::string(fallback);
}

bool VXPasteboardItemArchive::saveItem(const PasteboardItem& item, const fs::path& folder) {
    const std::vector<std::string> types = item.types();
    // The files this save brought into being, taken away again when it fails, so that a failed
    // save never leaves a partial archive that would read back as a smaller item.
    std::vector<fs::path> created;
    const auto undo = [&] {
        std::error_code error;
        for (const fs::path& made : created) fs::remove(made, error);
    };
    // What the record lists: the files of an earlier save into the folder, and this one's.
    std::vector<std::string> recorded = VXArchiveRecord::namesIn(folder);
    for (size_t number = 0; number < types.size(); ++number) {
        const std::string& type = types[number];
        const auto data = item.dataForType(type);
        if (!data) continue;
        const auto name = VXArchiveFileName::make(number, type, extensionForType(type, kFallbackExtension));
        // A type that is not UTF-8 text could not be read back: the archive fails instead.
        const fs::path file = name ? folder / *name : folder;
        std::error_code error;
        const bool existed = name && fs::exists(fs::symlink_status(file, error));
        const auto written =
            name ? platform::AtomicFile::write(file, *data)
                 : platform::Result<platform::Done>(platform::Error{"the type is not UTF-8 text", EINVAL});
        if (!written) {
            VXLogError("Failed to write to " + platform::fileURLString(file, !name) + " : " + written.error().message);
            undo();
            return false;
        }
        if (!existed) created.push_back(file);
        if (std::find(recorded.begin(), recorded.end(), *name) == recorded.end()) recorded.push_back(*name);
    }
    if (const auto listed = VXArchiveRecord::write(folder, recorded); !listed) {
        VXLogError("Failed to write to " + platform::fileURLString(folder / VXArchiveRecord::kFileName, false) + " : " +
                   listed.error().message);
        undo();
        return false;
    }
    return true;
}

std::optional<PasteboardItem> VXPasteboardItemArchive::loadItemFromFolder(const fs::path& folder,
                                                                          const TypeFilter& filter) {
    std::vector<StoredFile> files = storedFilesIn(folder);
    std::vector<std::string> allTypes;
    for (const StoredFile& file : files) allTypes.push_back(file.name.type);
    std::erase_if(files, [&](const StoredFile& file) { return !filter(file.name.type, allTypes); });
    if (files.empty()) return std::nullopt;

    // The file name breaks ties, so a damaged archive with two files of one number reads the
    // same every time.
    std::sort(files.begin(), files.end(), [](const StoredFile& a, const StoredFile& b) {
        if (a.name.typeNumber != b.name.typeNumber) return a.name.typeNumber < b.name.typeNumber;
        return a.path.filename() < b.path.filename();
    });
    PasteboardItem item;
    for (const StoredFile& file : files) {
        auto contents = VXPackageFileReader::readAll(file.path, kMaxFileBytes);
        if (contents) item.setData(file.name.type, std::move(*contents));
    }
    return item;
}

std::unique_ptr<VXPasteboardItemArchive> VXPasteboardItemArchive::makeWithItem(const PasteboardItem& item,
                                                                               const fs::path& folder) {
    if (!isRealFolder(folder) || ::access(folder.c_str(), W_OK) != 0) {
        VXLogError("Folder not writable: " + folderURL(folder));
        return nullptr;
    }
    // A folder that cannot be listed may hold anything: it does not count as empty.
    std::error_code listingError;
    const bool empty = fs::directory_iterator(folder, listingError) == fs::directory_iterator();
    if (!empty || listingError) {
        VXLogError("Folder not empty: " + folderURL(folder) + " : " +
                   (listingError ? listingError.message() : "(null)"));
        return nullptr;
    }
    if (!saveItem(item, folder)) {
        VXLogError("Failed to create archive at " + folderURL(folder));
        return nullptr;
    }
    return std::unique_ptr<VXPasteboardItemArchive>(new VXPasteboardItemArchive(folder));
}

std::unique_ptr<VXPasteboardItemArchive> VXPasteboardItemArchive::makeWithItemInFolder(const fs::path& folder) {
    if (!isRealFolder(folder) || ::access(folder.c_str(), R_OK) != 0) {
        VXLogError("Folder not readable: " + folderURL(folder));
        return nullptr;
    }
    return std::unique_ptr<VXPasteboardItemArchive>(new VXPasteboardItemArchive(folder));
}

void VXPasteboardItemArchive::relocateToFolder(const fs::path& newFolder) {
    if (!folder_) {
        VXLogError("Error moving archive: no folder exists.");
        return;
    }
    if (const std::error_code error = moveItem(*folder_, newFolder)) {
        VXLogError("Error moving archive: " + error.message());
        return;
    }
    folder_ = newFolder;
}

std::optional<PasteboardItem> VXPasteboardItemArchive::itemWithTypesFilteredByBlock(const TypeFilter& filter) const {
    if (!filter || !folder_) {
        VXLogError("Asking for items, and no folder exists.");
        return std::nullopt;
    }
    return loadItemFromFolder(*folder_, filter);
}

std::optional<PasteboardItem> VXPasteboardItemArchive::item() const {
    return itemWithTypesFilteredByBlock([](const std::string&, const std::vector<std::string>&) { return true; });
}

void VXPasteboardItemArchive::obliterate() {
    if (!folder_) return;
    if (!removeArchiveFolder(*folder_)) VXLogError("Could not delete " + folderURL(*folder_));
    folder_.reset();
}
