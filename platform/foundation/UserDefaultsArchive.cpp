#include "platform/foundation/UserDefaultsArchive.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <string>

namespace platform {

bool UserDefaultsArchive::setArchivedObject(const Value& object, std::string_view key) {
    Result<Data> archive = PropertyList::serialize(object, PropertyList::Format::Binary);
    if (!archive) {
        SystemLog::write(SystemLog::Level::Error,
                         "Cannot archive the value for " + std::string(key) + ": " + archive.error().message);
        return false;
    }
    defaults_.setObject(key, Value(std::move(*archive)));
    return true;
}

std::optional<Value> UserDefaultsArchive::archivedObjectForKey(std::string_view key) const {
    std::optional<Data> data = defaults_.dataForKey(key);
    if (!data) return std::nullopt;
    Result<Value> object = PropertyList::parse(std::span<const uint8_t>(data->data(), data->size()));
    if (!object) {
        SystemLog::write(SystemLog::Level::Warning,
                         "The archive under " + std::string(key) + " is unreadable: " + object.error().message);
        return std::nullopt;
    }
    return std::move(*object);
}

}  // namespace platform
