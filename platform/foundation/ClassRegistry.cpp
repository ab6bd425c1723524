#include "platform/foundation/ClassRegistry.h"

#include "platform/foundation/SessionState.h"
#include "platform/foundation/time/MainThread.h"

#include <stdexcept>

namespace platform {

namespace {
// A new session's program registers its classes afresh and initialises them again, as a new
// process would.
const SessionState::Registration endsWithTheSession{SessionStage::platform, [] { ClassRegistry::shared().reset(); }};
}  // namespace

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(std::string name, Factory factory, Initialiser initialise) {
    if (!factory) throw std::logic_error("no factory for class " + name);
    std::lock_guard lock(mutex_);
    if (classes_.count(name)) throw std::logic_error("class registered twice: " + name);
    classes_.emplace(std::move(name), Entry{std::move(factory), std::move(initialise)});
}

bool ClassRegistry::isRegistered(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return classes_.find(name) != classes_.end();
}

bool ClassRegistry::initialiseClass(std::string_view name) {
    platform::assertMainThread();
    Initialiser initialise;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(name);
        if (it == classes_.end()) return false;
        if (it->second.state != State::Waiting) return true;
        it->second.state = State::Running;
        initialise = it->second.initialise;
    }
    // Without the lock: an initialiser may make other classes, or this one.
    auto settle = [this, name](State state) {
        std::lock_guard lock(mutex_);
        if (auto it = classes_.find(name); it != classes_.end()) it->second.state = state;
    };
    try {
        if (initialise) initialise();
    } catch (...) {
        settle(State::Waiting);  // a failed initialiser runs again on the next request
        throw;
    }
    settle(State::Done);
    return true;
}

std::shared_ptr<Object> ClassRegistry::make(std::string_view name) {
    platform::assertMainThread();
    if (!initialiseClass(name)) return nullptr;
    Factory factory;
    {
        std::lock_guard lock(mutex_);
        auto it = classes_.find(name);
        if (it == classes_.end()) return nullptr;
        factory = it->second.factory;
    }
    return factory();
}

void ClassRegistry::reset() {
    std::lock_guard lock(mutex_);
    classes_.clear();
}

}  // namespace platform
