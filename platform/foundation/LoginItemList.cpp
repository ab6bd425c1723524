#include "platform/foundation/LoginItemList.h"

#include <algorithm>

namespace platform {

namespace {
ServiceSlot<LoginItemList> sharedList{"the login items list"};
}

bool LoginItemList::contains(std::string_view path) const {
    const auto all = items();
    return std::find(all.begin(), all.end(), path) != all.end();
}

LoginItemList& LoginItemList::shared() { return sharedList.require(); }

ServiceSlot<LoginItemList>& LoginItemList::slot() { return sharedList; }

}  // namespace platform
