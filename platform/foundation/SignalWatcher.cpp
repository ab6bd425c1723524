#include "platform/foundation/SignalWatcher.h"

#include "platform/foundation/RunLoop.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<int> pipeWriteEnd{-1};

extern "C" void writeSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    const int fd = pipeWriteEnd.load();
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (fd >= 0) {
        [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

constexpr unsigned char kQuitByte = 0;

}  // namespace

class SignalWatcher::Impl {
public:
    Impl(RunLoop& loop, std::vector<int> signals, Handler handler)
        : signals_(std::move(signals)), handler_(std::move(handler)) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make the signal pipe");
        readEnd_ = fds[0];
        writeEnd_ = fds[1];
        int expected = -1;
        if (!pipeWriteEnd.compare_exchange_strong(expected, writeEnd_)) {
            close(readEnd_);
            close(writeEnd_);
            throw std::logic_error("a signal watcher is already installed");
        }
        source_ = std::make_shared<RunLoopSource>([this] { deliverPending(); });
        loop.addSource(source_, RunLoopMode::Common);
        reader_ = std::thread([this] { readPipe(); });
        for (int signalNumber : signals_) {
            struct sigaction action {};
            action.sa_handler = writeSignalToPipe;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            struct sigaction previous {};
            sigaction(signalNumber, &action, &previous);
            previous_.push_back(previous);
        }
    }

    ~Impl() {
        for (size_t i = 0; i < signals_.size(); ++i) sigaction(signals_[i], &previous_[i], nullptr);
        [[maybe_unused]] ssize_t ignored = write(writeEnd_, &kQuitByte, 1);
        reader_.join();
        source_->invalidate();
        pipeWriteEnd.store(-1);
        close(readEnd_);
        close(writeEnd_);
    }

private:
    // The reader is a foreign thread: it never waits on the clock, it only signals the source.
    void readPipe() {
        for (;;) {
            unsigned char byte = 0;
            const ssize_t n = read(readEnd_, &byte, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || byte == kQuitByte) return;
            {
                std::lock_guard lock(mutex_);
                pending_.push_back(byte);
            }
            source_->signal();
        }
    }

    void deliverPending() {
        for (;;) {
            int signalNumber;
            {
                std::lock_guard lock(mutex_);
                if (pending_.empty()) return;
                signalNumber = pending_.front();
                pending_.pop_front();
            }
            handler_(signalNumber);
        }
    }

    std::vector<int> signals_;
    Handler handler_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::vector<struct sigaction> previous_;
    std::shared_ptr<RunLoopSource> source_;
    std::thread reader_;
    std::mutex mutex_;
    std::deque<int> pending_;
};

SignalWatcher::SignalWatcher(RunLoop& loop, std::vector<int> signals, Handler handler)
    : impl_(std::make_unique<Impl>(loop, std::move(signals), std::move(handler))) {}

SignalWatcher::~SignalWatcher() = default;

}  // namespace platform
