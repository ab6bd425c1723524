#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// How one folder stands to an item: it holds the item (at any depth), it is the item, or
// neither.
enum class ItemRelationship { contains, same, other };

// The user's trash: the ".Trash" folder of the home folder.
class TrashFolder {
public:
    // nullopt when there is no home folder to ask (no session in force).
    static std::optional<std::filesystem::path> path();
    // How the trash stands to the item, both taken with links and ".." resolved as far as they
    // exist; nullopt when the question cannot be answered (no home folder, a relative path).
    static std::optional<ItemRelationship> relationshipTo(const std::filesystem::path& item);
};

}  // namespace platform
