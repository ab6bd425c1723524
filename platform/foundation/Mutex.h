#pragma once

#include "platform/foundation/ThreadAnnotations.h"

#include <mutex>

namespace platform {

// std::mutex as clang's thread-safety analysis sees it (libstdc++'s is not annotated): members
// say GUARDED_BY(mutex_), functions REQUIRES(mutex_), and MutexLock holds it for a scope.
class CAPABILITY("mutex") Mutex {
public:
    constexpr Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }
    bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }

private:
    friend class MutexLock;
    std::mutex mutex_;
};

// Holds a Mutex from its making to its end, or to unlock(); lock() takes it again.
class SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~MutexLock() RELEASE() = default;
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void lock() ACQUIRE() { lock_.lock(); }
    void unlock() RELEASE() { lock_.unlock(); }
    // For a std::condition_variable, which lets the mutex go while it waits and has it again
    // when it returns: to the analysis the mutex stays held.
    std::unique_lock<std::mutex>& native() { return lock_; }

private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace platform
