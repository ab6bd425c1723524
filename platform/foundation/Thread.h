#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A thread of the program: a participant of the clock in force when it is started, so that its
// sleeps and waits take part in virtual time. Joins in its destructor.
class Thread {
public:
    Thread(std::string name, std::function<void()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void join();
    const std::string& name() const;

    // The main thread is the one that made the main run loop (RunLoop::main()).
    static bool isMainThread();
    // The name of the calling thread ("main" for the main thread, "" for a foreign thread).
    static std::string currentName();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
