#pragma once

#include "platform/foundation/LoginItemList.h"

#include <mutex>

namespace platform::sim {

// The session's login-items list.
class SimLoginItems final : public LoginItemList {
public:
    std::vector<std::string> items() const override;
    void add(const std::string& path) override;
    void remove(const std::string& path) override;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> items_;
};

}  // namespace platform::sim
