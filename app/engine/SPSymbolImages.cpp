#include "app/engine/SPSymbolImages.h"

#include "VXKit/foundation/VXConfig.h"

SPSymbolImages::SPSymbolImages(platform::Value displayIcons) {
    if (const platform::Dictionary* d = displayIcons.asDictionary()) displayIcons_ = *d;
}

const SPSymbolImages& SPSymbolImages::shared() {
    static const SPSymbolImages instance(bundleDisplayIcons());
    return instance;
}

platform::Value SPSymbolImages::bundleDisplayIcons() {
    return platform::Value(VXMergedConfigDictionary("DisplayIcons"));
}

std::optional<platform::Image> SPSymbolImages::symbolForName(std::string_view name) const {
    auto entry = displayIcons_.find(name);
    const std::string* imageName = entry != displayIcons_.end() ? entry->second.asString() : nullptr;
    return platform::Image::named(imageName ? std::string_view(*imageName) : name);
}
