#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/ServiceSlot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The session's login items: the bundle paths of the applications started at log-in. Observe
// "items" for changes (any thread; notices come on the changing thread). The session behind the
// platform implements it.
class LoginItemList : public Observable {
public:
    static constexpr std::string_view kItemsKey = "items";

    virtual std::vector<std::string> items() const = 0;
    bool contains(std::string_view path) const;
    // Adding a path already there, or removing one that is not, changes nothing (and tells
    // nobody).
    virtual void add(const std::string& path) = 0;
    // Puts the path at the head of the list (moving it there when it is listed already).
    virtual void addFirst(const std::string& path) = 0;
    virtual void remove(const std::string& path) = 0;
    // Where a listed item's file lies now, found without asking the user and without mounting
    // volumes; nullopt when it cannot be found (its file is gone, or on a volume that is not
    // mounted).
    virtual std::optional<std::string> resolvedPath(const std::string& item) const = 0;

    // The list of the session in force; throws std::logic_error when there is none.
    static LoginItemList& shared();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<LoginItemList>& slot();
};

}  // namespace platform
