#include "platform/foundation/time/Thread.h"

#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/TimeInternals.h"
#include "platform/foundation/time/VirtualClockImpl.h"

#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace platform {

namespace {
thread_local std::string currentThreadName;
}

namespace detail {
void setCurrentThreadName(std::string name) { currentThreadName = std::move(name); }
}  // namespace detail

class Thread::Impl {
public:
    Impl(std::string threadName, Clock& onClock) : name(std::move(threadName)), clock(onClock), finishedCond(onClock) {}

    std::string name;
    Clock& clock;
    VirtualClock::Impl* virtualClock = nullptr;
    VirtualClock::Impl::Participant* participant = nullptr;
    std::mutex mutex;
    Condition finishedCond;
    bool finished = false;
    std::thread os;
};

Thread::Thread(std::string name, std::function<void()> body)
    : impl_(std::make_unique<Impl>(std::move(name), Clock::current())) {
    Impl* impl = impl_.get();
    if (auto* virtualClock = dynamic_cast<VirtualClock*>(&impl->clock)) {
        impl->virtualClock = &virtualClock->impl();
        impl->participant = impl->virtualClock->registerThread(impl->name);
    }
    try {
        impl->os = std::thread([impl, body = std::move(body)]() mutable {
            detail::setCurrentThreadName(impl->name);
            if (impl->virtualClock) impl->virtualClock->enterThread(impl->participant);
            else impl->clock.attachCurrentThread();

            body();
            body = nullptr;  // its captures die while the thread still takes part
            detail::destroyCurrentThreadRunLoop();
            {
                std::lock_guard lock(impl->mutex);
                impl->finished = true;
                impl->finishedCond.notifyAll();
            }

            if (impl->virtualClock) impl->virtualClock->exitThread(impl->participant);
            else impl->clock.detachCurrentThread();
        });
    } catch (...) {
        if (impl->virtualClock) impl->virtualClock->abandonThread(impl->participant);
        throw;
    }
}

Thread::~Thread() {
    if (!impl_->os.joinable()) return;
    if (impl_->os.get_id() == std::this_thread::get_id()) impl_->os.detach();
    else join();
}

void Thread::join() {
    if (!impl_->os.joinable()) return;
    if (impl_->os.get_id() == std::this_thread::get_id())
        throw std::logic_error("Thread::join: a thread cannot join itself");
    {
        std::unique_lock lock(impl_->mutex);
        impl_->finishedCond.wait(lock, [this] { return impl_->finished; });
    }
    impl_->os.join();  // the thread has left the clock: this returns without the clock
}

const std::string& Thread::name() const { return impl_->name; }

bool Thread::isMainThread() { return detail::isMainRunLoopThread(); }

std::string Thread::currentName() {
    if (isMainThread()) return "main";
    return currentThreadName;
}

}  // namespace platform
