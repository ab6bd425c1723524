#pragma once

#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/Mutex.h"

#include <set>

namespace platform::sim {

// The session's login-items list.
class SimLoginItems final : public LoginItemList {
public:
    std::vector<std::string> items() const override;
    void add(const std::string& path) override;
    void addFirst(const std::string& path) override;
    void remove(const std::string& path) override;
    // Every item resolves to its own path unless its file is marked missing.
    std::optional<std::string> resolvedPath(const std::string& item) const override;

    // Marks the file at a path gone (or on a volume that is not mounted), or back.
    void setMissing(const std::string& path, bool missing);

private:
    // Announces the change that `edit` makes when it returns true; `edit` runs under the lock.
    template <class Edit>
    void change(Edit edit);

    mutable Mutex mutex_;
    std::vector<std::string> items_ GUARDED_BY(mutex_);
    std::set<std::string, std::less<>> missing_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
