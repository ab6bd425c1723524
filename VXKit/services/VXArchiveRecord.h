#pragma once

#include "platform/foundation/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The list of the files a pasteboard item archive wrote into its folder, kept in the folder as
// ".VXPasteboardItemArchive", one name a line. It is what makes a folder the archive's own:
// removing an archive takes the files this list names and nothing else, so an archive opened over
// a folder of documents never takes a document with it, however it is named. Its name has no
// stored form, so readers of the archive pass it over.
class VXArchiveRecord {
public:
    static constexpr std::string_view kFileName = ".VXPasteboardItemArchive";

    // The names listed, each a stored-form file name directly in the folder; none when there is
    // no record, or it is a link or no regular file.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder);
    // Writes the list atomically, replacing any record there (a link in its place goes, never
    // what it points to).
    static platform::Result<platform::Done> write(const std::filesystem::path& folder,
                                                  const std::vector<std::string>& names);
};
