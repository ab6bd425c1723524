#pragma once

#include "platform/foundation/Value.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The application bundle: its resources folder and the information property list in it
// (Info.plist). The main bundle's folder is the built-in resources folder unless a test or a
// session points it elsewhere. Thread-safe; answers are copies.
class Bundle {
public:
    explicit Bundle(std::filesystem::path resourcesPath);

    static Bundle& mainBundle();
    // Points the main bundle at another resources folder (and forgets its Info.plist).
    static void setMainBundlePath(const std::filesystem::path& resourcesPath);
    static std::filesystem::path defaultResourcesPath();

    std::filesystem::path resourcesPath() const;

    // Read once; an unreadable or missing Info.plist gives an empty dictionary (and a log line).
    Dictionary infoDictionary() const;
    // Null when missing.
    Value objectForInfoDictionaryKey(std::string_view key) const;
    // Empty when Info.plist has none.
    std::string bundleIdentifier() const;

    // The path of "name.type" (or "name" when type is empty) in the resources folder, then in
    // its Base.lproj and en.lproj folders; nullopt when there is none. Names that leave the
    // folder (absolute, or with a ".." component) find nothing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type) const;

private:
    void setResourcesPath(std::filesystem::path resourcesPath);

    mutable std::mutex mutex_;
    std::filesystem::path resourcesPath_;
    mutable std::optional<Dictionary> info_;
};

}  // namespace platform
