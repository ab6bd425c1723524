#include "app/engine/SPSymbolImages.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

SPSymbolImages::SPSymbolImages(platform::Value displayIcons) {
    if (const platform::Dictionary* d = displayIcons.asDictionary()) displayIcons_ = *d;
}

const SPSymbolImages& SPSymbolImages::shared() {
    static const SPSymbolImages instance(bundleDisplayIcons());
    return instance;
}

platform::Value SPSymbolImages::bundleDisplayIcons() {
    platform::Dictionary merged;
    if (auto path = platform::Bundle::mainBundle().pathForResource("Config", "plist")) {
        auto config = platform::PropertyList::readFile(*path);
        const platform::Value* icons = config ? config->find("DisplayIcons") : nullptr;
        if (icons && icons->asDictionary()) merged = *icons->asDictionary();
    }
    if (auto own = platform::UserDefaults::standard().dictionaryForKey("DisplayIcons"))
        for (const auto& [name, image] : *own) merged[name] = image;
    return platform::Value(std::move(merged));
}

std::optional<platform::Image> SPSymbolImages::symbolForName(std::string_view name) const {
    auto entry = displayIcons_.find(name);
    const std::string* imageName = entry != displayIcons_.end() ? entry->second.asString() : nullptr;
    return platform::Image::named(imageName ? std::string_view(*imageName) : name);
}
