#pragma once

#include "platform/foundation/Result.h"

#include <filesystem>
#include <vector>

namespace platform {

// The system's standard folders, by the codes of its search-path interface. Only the user's
// domain is served: its folders lie in the home folder of the process information in force.
enum class SearchPathDirectory : int {
    Library = 5,
    Documents = 9,
    Desktop = 12,
    Caches = 13,
    ApplicationSupport = 14,
};

class SearchPaths {
public:
    // The user's folders of that code, tilde expanded (whether they exist or not); empty for a
    // code the system does not know.
    static std::vector<std::filesystem::path> userDirectories(SearchPathDirectory directory);

    // A new, empty folder on the same volume as the given item, for building replacements that
    // are then renamed into place: under the home folder's Library/Caches/TemporaryItems when
    // that is on the item's volume, else beside the item (a hidden folder). The caller removes
    // it.
    static Result<std::filesystem::path> itemReplacementDirectory(const std::filesystem::path& appropriateFor);
};

}  // namespace platform
