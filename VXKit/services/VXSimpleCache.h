#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

// A cache of at most `size` objects that drops the least recently stored one when full (reading
// does not count as use). Storing an existing key replaces its object and makes it the newest.
// A null object, or a null key where the key type can be null, is not stored. Not thread-safe:
// a cache belongs to one thread at a time.
template <class Key, class Object>
class VXSimpleCache {
public:
    explicit VXSimpleCache(uint64_t size) : size_(size) {}

    bool hasSpace() const { return keys_.size() < size_; }

    void cacheObject(std::shared_ptr<Object> object, const Key& key) {
        if (size_ == 0 || !object || isNull(key)) return;
        if (auto stored = std::find(keys_.begin(), keys_.end(), key); stored != keys_.end()) keys_.erase(stored);
        if (!hasSpace()) {
            dict_.erase(keys_.front());
            keys_.pop_front();
        }
        dict_[key] = std::move(object);
        keys_.push_back(key);
    }

    std::shared_ptr<Object> retrieveObjectForKey(const Key& key) const {
        auto found = dict_.find(key);
        return found == dict_.end() ? nullptr : found->second;
    }

private:
    static bool isNull(const Key& key) {
        if constexpr (requires { key == nullptr; }) return key == nullptr;
        else return false;
    }

    uint64_t size_;
    std::deque<Key> keys_;  // oldest first
    std::map<Key, std::shared_ptr<Object>> dict_;
};
