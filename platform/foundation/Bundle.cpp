#include "platform/foundation/Bundle.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <algorithm>

namespace platform {

Bundle::Bundle(std::filesystem::path resourcesPath) : resourcesPath_(std::move(resourcesPath)) {}

Bundle& Bundle::mainBundle() {
    static Bundle bundle(defaultResourcesPath());
    return bundle;
}

void Bundle::setMainBundlePath(const std::filesystem::path& resourcesPath) {
    mainBundle().setResourcesPath(resourcesPath);
}

std::filesystem::path Bundle::defaultResourcesPath() { return STILLPRESS_RESOURCES_DIR; }

void Bundle::setResourcesPath(std::filesystem::path resourcesPath) {
    std::lock_guard lock(mutex_);
    resourcesPath_ = std::move(resourcesPath);
    info_.reset();
}

std::filesystem::path Bundle::resourcesPath() const {
    std::lock_guard lock(mutex_);
    return resourcesPath_;
}

Dictionary Bundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    if (!info_) {
        auto value = PropertyList::readFile(resourcesPath_ / "Info.plist");
        if (value && value->isDictionary()) {
            info_ = *value->asDictionary();
        } else {
            SystemLog::write(SystemLog::Level::Error,
                             "cannot read the bundle's Info.plist: " +
                                 (value ? std::string("not a dictionary") : value.error().message));
            info_ = Dictionary{};
        }
    }
    return *info_;
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    Dictionary info = infoDictionary();
    auto it = info.find(key);
    return it == info.end() ? Value() : it->second;
}

std::string Bundle::bundleIdentifier() const {
    Value identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
    return identifier.isString() ? *identifier.asString() : std::string();
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type) const {
    std::filesystem::path relative(type.empty() ? std::string(name) : std::string(name) + "." + std::string(type));
    if (name.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; }))
        return std::nullopt;
    const std::filesystem::path root = resourcesPath();
    for (const char* folder : {"", "Base.lproj", "en.lproj"}) {
        std::filesystem::path candidate = root / folder / relative;
        std::error_code error;
        if (std::filesystem::exists(candidate, error)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

}  // namespace platform
