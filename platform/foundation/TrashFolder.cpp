#include "platform/foundation/TrashFolder.h"

#include "platform/foundation/ProcessInfo.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace platform {

std::optional<std::filesystem::path> TrashFolder::path() {
    try {
        return ProcessInfo::shared().homeDirectory() / ".Trash";
    } catch (const std::logic_error&) {
        return std::nullopt;
    }
}

std::optional<ItemRelationship> TrashFolder::relationshipTo(const std::filesystem::path& item) {
    const std::optional<std::filesystem::path> trash = path();
    if (!trash || !item.is_absolute()) return std::nullopt;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(*trash, error);
    if (error) return std::nullopt;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(item, error);
    if (error) return std::nullopt;
    // Compare whole components, so that "/home/.Trash2" is not inside "/home/.Trash".
    const auto folderEnd = std::find_if(folder.begin(), folder.end(), [](const auto& part) { return part.empty(); });
    const auto [inFolder, inItem] = std::mismatch(folder.begin(), folderEnd, resolved.begin(), resolved.end());
    if (inFolder != folderEnd) return ItemRelationship::other;
    const bool rest = std::any_of(inItem, resolved.end(), [](const auto& part) { return !part.empty(); });
    return rest ? ItemRelationship::contains : ItemRelationship::same;
}

}  // namespace platform
