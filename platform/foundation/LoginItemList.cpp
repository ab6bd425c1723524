#include "platform/foundation/LoginItemList.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<LoginItemList*> sharedList{nullptr};
}

bool LoginItemList::contains(std::string_view path) const {
    const auto all = items();
    return std::find(all.begin(), all.end(), path) != all.end();
}

LoginItemList& LoginItemList::shared() {
    LoginItemList* list = sharedList.load();
    if (!list) throw std::logic_error("no login-items list: no session in force");
    return *list;
}

void LoginItemList::setShared(LoginItemList* list) { sharedList.store(list); }

}  // namespace platform
