#include "platform/foundation/NoticeableSettings.h"

namespace platform {

NoticeableSettings::NoticeableSettings(UserDefaults& defaults)
    : defaults_(defaults), told_(defaults.dictionaryRepresentation()) {
    for (const auto& [key, value] : defaults.persistentDomain()) written_.insert(key);
}

std::optional<Value> NoticeableSettings::changed(const std::string& key) {
    const bool isWritten = defaults_.persistentDomain().contains(key);
    Value value = defaults_.objectForKey(key);
    std::lock_guard lock(mutex_);
    const bool wasWritten = written_.erase(key) > 0;
    if (isWritten) written_.insert(key);
    const auto before = told_.find(key);
    const bool same = before != told_.end() && before->second == value;
    told_.insert_or_assign(key, value);
    // Unchanged, or only the registered value of a setting nobody wrote.
    if (same || (!isWritten && !wasWritten)) return std::nullopt;
    return value;
}

void NoticeableSettings::told(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    told_.insert_or_assign(key, std::move(value));
}

}  // namespace platform
