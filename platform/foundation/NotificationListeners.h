#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace platform {

// How many observers of a centre listen for each name (with or without a sender), kept in
// hashed buckets so that a poster can tell, without a lock or an allocation, that nobody could
// hear its notification. A bucket shared by two names only sends the poster the long way round.
// Counted under the centre's lock; read from any thread.
class NotificationListeners {
public:
    void count(const NotificationCenter::Filter& filter, int change);
    // False only when no observer's name and sender could match.
    bool mayHear(std::string_view name, const void* sender) const;

private:
    static constexpr size_t kBuckets = 256;
    static size_t bucket(std::string_view name, const void* sender);
    static size_t bucket(size_t nameHash, const void* sender);

    std::atomic<uint32_t> anyName_{0};  // observers of every name
    std::array<std::atomic<uint32_t>, kBuckets> named_{};
};

}  // namespace platform
