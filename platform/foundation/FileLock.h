#pragma once

#include "platform/foundation/Result.h"

#include <chrono>
#include <filesystem>

namespace platform {

// An exclusive advisory lock (flock) on a lock file, held while the object lives. It excludes
// other processes and other FileLocks of this process alike; the lock file is made if missing
// and left in place. A symbolic link in its place is never followed (it could make the lock file
// anywhere the link points).
class FileLock {
public:
    // Waits at most `patience` (in real time: the holder is another process) for the lock; an
    // error with code EWOULDBLOCK when the holder keeps it longer, ELOOP when the lock file is a
    // link.
    static Result<FileLock> acquire(const std::filesystem::path& lockFile, std::chrono::milliseconds patience);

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
