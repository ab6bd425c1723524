#include "platform/sim/Session.h"

#include "platform/foundation/RunLoop.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace platform::sim {

namespace {
std::atomic<Session*> currentSession{nullptr};
}

std::filesystem::path Session::makeTemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a session home folder");
    return pattern;
}

Session::Session(SessionOptions options)
    : ownsHome_(options.home.empty()),
      home_(ownsHome_ ? makeTemporaryHome() : options.home) {
    if (currentSession.load()) throw std::logic_error("a session is already in force");
    std::filesystem::create_directories(home_ / "Desktop");
    std::filesystem::create_directories(home_ / "Library" / "Preferences");
    processInfo_ = std::make_unique<SimProcessInfo>(options.ownPid, home_);
    ownApplication_ = &workspace_.launch(options.ownBundleIdentifier, options.ownName, options.ownPid);

    Clock::setCurrent(&clock_);
    // The main run loop belongs to this session's clock, bound to the thread that made it.
    RunLoop::resetMain();
    RunLoop::main();
    Workspace::setShared(&workspace_);
    ProcessInfo::setShared(processInfo_.get());
    WindowServer::setShared(&windowServer_);
    SoundOutput::setShared(&sounds_);
    currentSession.store(this);
}

Session::~Session() {
    currentSession.store(nullptr);
    SoundOutput::setShared(nullptr);
    WindowServer::setShared(nullptr);
    ProcessInfo::setShared(nullptr);
    Workspace::setShared(nullptr);
    RunLoop::resetMain();
    Clock::setCurrent(nullptr);
    if (ownsHome_) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
}

Session* Session::current() { return currentSession.load(); }

}  // namespace platform::sim
