#include "platform/foundation/SignalWatcher.h"

#include "platform/foundation/time/RunLoop.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform {

namespace {

std::atomic<int> pipeWriteEnd{-1};
std::atomic<uint64_t> pendingSignals{0};
static_assert(std::atomic<uint64_t>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void writeSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    pendingSignals.fetch_or(uint64_t{1} << signalNumber);
    const int fd = pipeWriteEnd.load();
    const unsigned char byte = 1;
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
        for (int signalNumber : signals_)
            if (signalNumber <= 0 || signalNumber >= 64)
                throw std::invalid_argument("signal out of range: " + std::to_string(signalNumber));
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
        pendingSignals.store(0);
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
            source_->signal();
        }
    }

public:
    void deliverPending() {
        const uint64_t pending = pendingSignals.exchange(0);
        for (int signalNumber : signals_)
            if (pending & (uint64_t{1} << signalNumber)) handler_(signalNumber);
    }

private:
    std::vector<int> signals_;
    Handler handler_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    std::vector<struct sigaction> previous_;
    std::shared_ptr<RunLoopSource> source_;
    std::thread reader_;
};

SignalWatcher::SignalWatcher(RunLoop& loop, std::vector<int> signals, Handler handler)
    : impl_(std::make_unique<Impl>(loop, std::move(signals), std::move(handler))) {}

SignalWatcher::~SignalWatcher() = default;

void SignalWatcher::deliverPending() { impl_->deliverPending(); }

}  // namespace platform
