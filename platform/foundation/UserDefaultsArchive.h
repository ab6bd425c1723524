#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string_view>

namespace platform {

// Objects kept in user defaults as archives: the object's property-list form, stored as binary
// property-list data under the key. Data that does not read back as a property list (another
// program's, or a damaged file) is refused and logged, never trusted.
class UserDefaultsArchive {
public:
    explicit UserDefaultsArchive(UserDefaults& defaults) : defaults_(defaults) {}

    // False when the object has no property-list form (nothing is stored then).
    bool setArchivedObject(const Value& object, std::string_view key);
    // Nothing when there is no data under the key or it is no archive.
    std::optional<Value> archivedObjectForKey(std::string_view key) const;

private:
    UserDefaults& defaults_;
};

}  // namespace platform
