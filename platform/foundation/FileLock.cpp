#include "platform/foundation/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace platform {

namespace {

// How often a held lock is tried again: often enough that a holder's short save costs little
// more than itself.
constexpr std::chrono::milliseconds kRetryInterval{10};

}  // namespace

Result<FileLock> FileLock::acquire(const std::filesystem::path& lockFile, std::chrono::milliseconds patience) {
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        int code = errno;
        if (code == ELOOP) return Error{"the lock file " + lockFile.string() + " is a symbolic link", code};
        return Error{"cannot open the lock file " + lockFile.string() + ": " + std::strerror(code), code};
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock(fd);
        const int code = errno;
        if (code == EINTR) continue;
        if (code != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            if (code == EWOULDBLOCK)
                return Error{"another process has held " + lockFile.string() + " for more than " +
                                 std::to_string(patience.count()) + " ms",
                             code};
            return Error{"cannot lock " + lockFile.string() + ": " + std::strerror(code), code};
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
