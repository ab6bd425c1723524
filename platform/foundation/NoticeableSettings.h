#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

// Which changes of a defaults instance its user would notice: a written value (the user's or the
// program's) that differs from the value last told, never a registered value nobody wrote. For
// transcripts. Thread-safe.
class NoticeableSettings {
public:
    // Starts from the values in force, as told.
    explicit NoticeableSettings(UserDefaults& defaults);

    // A key changed: its new value, when it is one to tell.
    std::optional<Value> changed(const std::string& key);
    // The value the teller has told for a key its own way.
    void told(const std::string& key, Value value);

private:
    UserDefaults& defaults_;
    std::mutex mutex_;
    Dictionary told_;
    std::set<std::string> written_;  // the keys that have a written value
};

}  // namespace platform
