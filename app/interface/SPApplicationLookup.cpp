#include "app/interface/SPApplicationLookup.h"

#include "platform/foundation/Workspace.h"
#include "platform/ui/FileIcon.h"

namespace {
std::optional<std::string> installedPath(const platform::Value& bundleIdentifier) {
    const std::string* identifier = bundleIdentifier.asString();
    if (!identifier || identifier->empty()) return std::nullopt;
    return platform::Workspace::shared().pathForApplication(*identifier);
}
}  // namespace

std::string SPApplicationLookup::displayName(const platform::Value& bundleIdentifier) {
    if (bundleIdentifier.isNull()) return "";
    if (std::optional<std::string> path = installedPath(bundleIdentifier))
        return platform::Workspace::shared().displayNameAtPath(*path);
    const std::string* identifier = bundleIdentifier.asString();
    return "Unknown: " + (identifier ? *identifier : bundleIdentifier.description());
}

std::optional<platform::Image> SPApplicationLookup::icon(const platform::Value& bundleIdentifier) {
    std::optional<std::string> path = installedPath(bundleIdentifier);
    if (!path) return std::nullopt;
    platform::Image icon = platform::FileIcon::iconForFile(*path);
    icon.setSize(platform::Size{16, 16});
    return icon;
}
