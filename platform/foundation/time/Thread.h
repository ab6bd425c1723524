#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A thread of the program: a participant of the clock in force when it is started, so that its
// sleeps and waits take part in virtual time. Under the virtual clock it is registered runnable
// (queued for the baton) before its OS thread starts and its creator keeps the baton, so it runs
// only once the creator waits; its end leaves the clock and passes the baton on. Its run loop, if
// it made one, dies with it. join() waits through the clock; the destructor joins. An exception
// escaping the body ends the process.
class Thread {
public:
    Thread(std::string name, std::function<void()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Returns at once when already joined; std::logic_error when called by the thread itself.
    void join();
    const std::string& name() const;

    // The main thread is the one that made the main run loop (RunLoop::main()); false for every
    // thread while there is no main run loop.
    static bool isMainThread();
    // The name of the calling thread ("main" for the main thread, "" for a foreign thread).
    static std::string currentName();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
