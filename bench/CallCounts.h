#pragma once

// Counts, per thread, the allocations (every form of operator new) and the mutex locks
// (pthread_mutex_lock, which std::mutex and every lock of the platform come to) that the code
// under measurement makes. It replaces both in the program that includes it, so include it from
// one file of a benchmark program only, and never from the program itself. Under a sanitizer,
// which brings allocation and locking of its own, it replaces nothing and counts nothing
// (kCountsCalls is false): counts are taken from the release build.

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BENCH_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BENCH_UNDER_SANITIZER 1
#endif
#endif

namespace bench {

#ifdef BENCH_UNDER_SANITIZER
inline constexpr bool kCountsCalls = false;
#else
inline constexpr bool kCountsCalls = true;
#endif

struct CallCounts {
    uint64_t allocations = 0;
    uint64_t locks = 0;

    CallCounts operator-(const CallCounts& earlier) const {
        return {allocations - earlier.allocations, locks - earlier.locks};
    }
    CallCounts& operator+=(const CallCounts& more) {
        allocations += more.allocations;
        locks += more.locks;
        return *this;
    }
};

// This thread's counts so far: subtract two readings to count what happened between them.
inline thread_local CallCounts threadCallCounts;

}  // namespace bench

#ifndef BENCH_UNDER_SANITIZER

namespace bench::detail {

inline void* allocate(std::size_t size) {
    ++threadCallCounts.allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    ++threadCallCounts.allocations;
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return p;
    throw std::bad_alloc();
}

using MutexLock = int (*)(pthread_mutex_t*);

inline MutexLock realMutexLock() {
    static std::atomic<MutexLock> real{nullptr};
    MutexLock lock = real.load(std::memory_order_acquire);
    if (!lock) {
        lock = reinterpret_cast<MutexLock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        real.store(lock, std::memory_order_release);
    }
    return lock;
}

}  // namespace bench::detail

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex) {
    ++bench::threadCallCounts.locks;
    return bench::detail::realMutexLock()(mutex);
}

void* operator new(std::size_t size) { return bench::detail::allocate(size); }
void* operator new[](std::size_t size) { return bench::detail::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::detail::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::detail::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::detail::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::detail::allocateAligned(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif  // BENCH_UNDER_SANITIZER
