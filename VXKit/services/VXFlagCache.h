#pragma once

#include "VXKit/services/SPFlag.h"

#include <map>
#include <mutex>
#include <vector>

// Busy flags by key, for running at most one job per key: a worker raises the key's flag before
// its job and lowers it after; a raise that finds the flag up is refused. Any thread may call;
// each operation is atomic with respect to the others.
template <class Key>
class VXFlagCache {
public:
    // True when this call raised the flag, false when it was already raised. A key without a
    // flag gets a new one.
    bool raiseFlagForKey(const Key& key) {
        std::lock_guard lock(mutex_);
        return flags_[key].tryRaise();
    }

    // The flag stays in the map; a key without a flag is not added.
    void lowerFlagForKey(const Key& key) {
        std::lock_guard lock(mutex_);
        if (auto found = flags_.find(key); found != flags_.end()) found->second.lower();
    }

    // Forgets the key's flag when it is lowered; a raised flag is kept.
    void discardFlagIfNotRaised(const Key& key) {
        std::lock_guard lock(mutex_);
        if (auto found = flags_.find(key); found != flags_.end() && !found->second.on()) flags_.erase(found);
    }

    // Every key that has a flag, raised or not.
    std::vector<Key> keys() const {
        std::lock_guard lock(mutex_);
        std::vector<Key> keys;
        for (const auto& [key, flag] : flags_) keys.push_back(key);
        return keys;
    }

private:
    mutable std::mutex mutex_;
    std::map<Key, SPFlag> flags_;
};
