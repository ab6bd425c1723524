#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

// A small value that one thread writes and other threads read, neither taking a lock nor making
// an atomic read-modify-write: a write bumps the sequence to odd, stores the words and bumps it
// to even again; a read retries while the sequence was odd or moved under it. For the hot path
// of one writer (a window following the pointer) beside rare readers.
template <class T>
class SeqLocked {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t kWords = (sizeof(T) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);

public:
    SeqLocked() : SeqLocked(T{}) {}
    explicit SeqLocked(const T& value) { store(value); }
    SeqLocked(const SeqLocked& other) : SeqLocked(other.load()) {}
    SeqLocked& operator=(const SeqLocked& other) {
        store(other.load());
        return *this;
    }

    // From the one writing thread only.
    void store(const T& value) {
        std::array<std::uint64_t, kWords> words{};
        std::memcpy(words.data(), &value, sizeof(T));
        const unsigned sequence = sequence_.load(std::memory_order_relaxed);
        sequence_.store(sequence + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        for (std::size_t i = 0; i < kWords; ++i) words_[i].store(words[i], std::memory_order_relaxed);
        sequence_.store(sequence + 2, std::memory_order_release);
    }

    T load() const {
        std::array<std::uint64_t, kWords> words;
        for (;;) {
            const unsigned before = sequence_.load(std::memory_order_acquire);
            for (std::size_t i = 0; i < kWords; ++i) words[i] = words_[i].load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (!(before & 1) && sequence_.load(std::memory_order_relaxed) == before) break;
        }
        T value;
        std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
        return value;
    }

private:
    std::atomic<unsigned> sequence_{0};
    std::array<std::atomic<std::uint64_t>, kWords> words_{};
};

}  // namespace platform
