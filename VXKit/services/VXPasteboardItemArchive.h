#pragma once

#include "platform/ui/PasteboardItem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keeps one pasteboard item in a folder, one file per type that has data, named
// "<position>-<type>.<extension>", and makes an item from such a folder again, with all or some
// of its types, in the order they were saved. A save also lists the files it wrote in the folder
// (VXArchiveRecord); removing an archive removes only what that list names.
//
// The folder and the names in it are outside input once on disk. An archive folder is a real
// folder, never a link; in a file name the characters "%" and "/", control characters and bytes
// outside ASCII of a type stand percent-encoded, so that no type can name a file outside the
// folder (ordinary type identifiers are written as they are). Reading takes only regular files
// of that form directly in the folder, links never followed; anything else is passed over.
// Failures are logged and answered with null or false. One thread at a time.
class VXPasteboardItemArchive {
public:
    // Takes a type into the item; called with the type and every type found in the folder.
    using TypeFilter = std::function<bool(const std::string& type, const std::vector<std::string>& allTypes)>;

    // Files larger than this are passed over when reading.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    // Writes the item into the folder, which must be an existing, writable and empty folder (one
    // that cannot be listed is not known to be empty).
    static std::unique_ptr<VXPasteboardItemArchive> makeWithItem(const platform::PasteboardItem& item,
                                                                 const std::filesystem::path& folder);
    // An archive over an existing readable folder; the folder is read when an item is asked for.
    static std::unique_ptr<VXPasteboardItemArchive> makeWithItemInFolder(const std::filesystem::path& folder);

    // "txt" for plain text, else the type's preferred extension when it has one without a dot,
    // else the fallback.
    static std::string extensionForType(std::string_view type, std::string_view fallback);

    // True when every type's data was written and listed in the folder's record; stops at the
    // first failure and removes the files it had made.
    static bool saveItem(const platform::PasteboardItem& item, const std::filesystem::path& folder);
    // nullopt when no file of the folder passes the filter.
    static std::optional<platform::PasteboardItem> loadItemFromFolder(const std::filesystem::path& folder,
                                                                      const TypeFilter& filter);

    // nullopt after obliterate().
    const std::optional<std::filesystem::path>& folder() const { return folder_; }

    // Moves the folder; on failure the archive stays where it was.
    void relocateToFolder(const std::filesystem::path& newFolder);
    std::optional<platform::PasteboardItem> itemWithTypesFilteredByBlock(const TypeFilter& filter) const;
    std::optional<platform::PasteboardItem> item() const;
    // Deletes the files the folder's record lists, the record, and then the folder, unless other
    // items are left in it (they stay, with the folder, and that is logged): an archive opened
    // over a folder that no archive wrote removes nothing of it. The archive then has no folder.
    void obliterate();

private:
    explicit VXPasteboardItemArchive(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::filesystem::path> folder_;
};
