#include "VXKit/VXConfig.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::Value;

Value bundleConfigValue(std::string_view name) {
    auto path = platform::Bundle::mainBundle().pathForResource("Config", "plist");
    if (!path) return {};
    auto contents = platform::PropertyList::readFile(*path);
    if (!contents || !contents->isDictionary()) return {};
    const Value* value = contents->find(name);
    return value ? *value : Value();
}

// The bundle's elements, then the user's.
template <class Visit>
void forEachElement(std::string_view name, Visit visit) {
    const Value sources[] = {bundleConfigValue(name), platform::UserDefaults::standard().objectForKey(name)};
    for (const Value& source : sources)
        if (const platform::Array* elements = source.asArray())
            for (const Value& element : *elements) visit(element);
}

}  // namespace

namespace VXConfig {

std::set<std::string, std::less<>> stringSetFromArrayWithConfigName(std::string_view name) {
    std::set<std::string, std::less<>> set;
    forEachElement(name, [&](const Value& element) {
        if (const std::string* text = element.asString()) set.insert(*text);
    });
    return set;
}

std::set<int64_t> integerSetFromArrayWithConfigName(std::string_view name) {
    std::set<int64_t> set;
    forEachElement(name, [&](const Value& element) {
        if (element.isInteger()) set.insert(*element.integerValue());
    });
    return set;
}

}  // namespace VXConfig
