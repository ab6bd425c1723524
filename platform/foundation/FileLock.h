#pragma once

#include "platform/foundation/Result.h"

#include <filesystem>

namespace platform {

// An exclusive advisory lock (flock) on a lock file, held while the object lives. It excludes
// other processes and other FileLocks of this process alike; the lock file is made if missing
// and left in place.
class FileLock {
public:
    // Waits until the lock is free.
    static Result<FileLock> acquire(const std::filesystem::path& lockFile);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
