#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace platform {

// The newest records of something that happens again and again, and how many there were in
// all: it keeps at most `capacity` records, the oldest giving way, so that a long run holds no
// more than a short one while the count stays exact. Records are numbered from 1 in the order
// they were added; `since(n)` gives those numbered after n that are still kept. An empty history
// allocates nothing, and a full one nothing more. Not thread-safe: its owner guards it as it
// guards the rest of its state.
template <class Record>
class BoundedHistory {
public:
    explicit BoundedHistory(std::size_t capacity) : capacity_(capacity) {}

    void add(Record record) {
        ++total_;
        if (capacity_ == 0) return;
        if (ring_.size() < capacity_) {
            ring_.push_back(std::move(record));
            return;
        }
        ring_[oldest_] = std::move(record);
        oldest_ = (oldest_ + 1) % ring_.size();
    }

    // How many records were added since the start or the last clear, kept or not: the newest
    // one's number.
    uint64_t total() const { return total_; }
    std::size_t size() const { return ring_.size(); }
    bool empty() const { return ring_.empty(); }
    // The kept records, oldest first.
    const Record& operator[](std::size_t index) const { return ring_[(oldest_ + index) % ring_.size()]; }
    const Record& back() const { return (*this)[ring_.size() - 1]; }
    class Iterator;
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, ring_.size()); }
    std::vector<Record> records() const { return since(0); }
    // The kept records numbered after `number` (a total read earlier), oldest first.
    std::vector<Record> since(uint64_t number) const {
        const uint64_t gone = total_ - ring_.size();  // records 1…gone are no longer kept
        std::vector<Record> found;
        for (uint64_t n = std::max(number, gone); n < total_; ++n)
            found.push_back((*this)[static_cast<std::size_t>(n - gone)]);
        return found;
    }

    std::size_t capacity() const { return capacity_; }
    // Shrinking lets the oldest records go; the total stays.
    void setCapacity(std::size_t capacity) {
        std::vector<Record> kept = records();
        if (kept.size() > capacity) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(capacity));
        ring_ = std::move(kept);
        oldest_ = 0;
        capacity_ = capacity;
    }
    // Forgets the records and starts counting again.
    void clear() {
        ring_ = {};
        oldest_ = 0;
        total_ = 0;
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;
        Iterator() = default;
        Iterator(const BoundedHistory& history, std::size_t index) : history_(&history), index_(index) {}
        reference operator*() const { return (*history_)[index_]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const BoundedHistory* history_ = nullptr;
        std::size_t index_ = 0;
    };

private:
    std::size_t capacity_;
    std::vector<Record> ring_;  // once full, the oldest record is at oldest_
    std::size_t oldest_ = 0;
    uint64_t total_ = 0;
};

}  // namespace platform
