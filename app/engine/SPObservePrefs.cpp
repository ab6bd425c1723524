#include "app/engine/SPObservePrefs.h"

#include "VXKit/foundation/VXObserve.h"

#include <string>
#include <vector>

VXBlockObserver SPObservePrefsKeys(std::initializer_list<SPPrefsKey> keys, VXBlock block) {
    std::vector<std::string> names;
    for (SPPrefsKey key : keys) names.emplace_back(SPPrefsKeyName(key));
    return VXObserveDefaultsKeys(names, std::move(block));
}

VXBlockObserver SPObservePrefsKey(std::string_view key, VXBlock block) {
    return VXObserveDefaultsKey(SPDeclaredPrefsKey(key), std::move(block));
}
