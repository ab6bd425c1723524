#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace stillpress::testing {

// Another process's hold on a lock file (flock excludes other open files of this process too),
// let go when the test is done with it, or at the latest after `longest`, so that a wait without
// end shows as a failure rather than a hang.
class LockHeldElsewhere {
public:
    LockHeldElsewhere(const std::filesystem::path& lockFile, std::chrono::seconds longest)
        : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
        keeper_ = std::thread([this, longest] {
            std::unique_lock lock(mutex_);
            done_.wait_for(lock, longest, [this] { return letGo_; });
            if (fd_ >= 0) ::close(fd_);
        });
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    ~LockHeldElsewhere() {
        {
            std::lock_guard lock(mutex_);
            letGo_ = true;
        }
        done_.notify_all();
        keeper_.join();
    }

    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool letGo_ = false;
    std::thread keeper_;
};

}  // namespace stillpress::testing
