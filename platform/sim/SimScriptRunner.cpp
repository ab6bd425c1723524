#include "platform/sim/SimScriptRunner.h"

#include "platform/sim/SimWorkspace.h"

#include <algorithm>

namespace platform::sim {

namespace {
constexpr int kNotRunning = -600;
constexpr int kNotUnderstood = -1708;
constexpr int kTimedOut = ScriptRunner::kTimedOutError;
}  // namespace

SimBrowser& SimScriptRunner::addBrowser(std::string bundleIdentifier, SimBrowser::Dialect dialect) {
    MutexLock lock(mutex_);
    auto& slot = browsers_[bundleIdentifier];
    slot = std::make_unique<SimBrowser>(std::move(bundleIdentifier), dialect);
    return *slot;
}

SimBrowser* SimScriptRunner::browser(std::string_view bundleIdentifier) const {
    MutexLock lock(mutex_);
    const auto it = browsers_.find(bundleIdentifier);
    return it == browsers_.end() ? nullptr : it->second.get();
}

void SimScriptRunner::publish(std::string bundleIdentifier, std::shared_ptr<ScriptableApplication> application) {
    MutexLock lock(mutex_);
    published_[std::move(bundleIdentifier)] = std::move(application);
}

void SimScriptRunner::withdraw(std::string_view bundleIdentifier,
                               const std::shared_ptr<ScriptableApplication>& application) {
    MutexLock lock(mutex_);
    if (auto it = published_.find(bundleIdentifier); it != published_.end() && it->second == application)
        published_.erase(it);
}

std::shared_ptr<ScriptableApplication> SimScriptRunner::published(std::string_view bundleIdentifier) const {
    MutexLock lock(mutex_);
    const auto it = published_.find(bundleIdentifier);
    return it == published_.end() ? nullptr : it->second;
}

std::vector<std::string> SimScriptRunner::scripts() const {
    MutexLock lock(mutex_);
    return scripts_.records();
}

Result<std::optional<std::string>> SimScriptRunner::run(std::string_view source, TimeInterval timeout) {
    const TimePoint deadline = Clock::current().now() + (timeout > 0 ? timeout : 0);
    {
        MutexLock lock(mutex_);
        scripts_.add(std::string(source));
    }
    Result<SimScript> script = SimScript::parse(source);
    if (!script) return script.error();
    Result<std::optional<std::string>> result = std::optional<std::string>();
    for (const SimScript::Tell& tell : script->tells()) {
        result = runTell(tell, deadline);
        if (!result) break;
    }
    return result;
}

Result<std::optional<std::string>> SimScriptRunner::runTell(const SimScript::Tell& tell, TimePoint deadline) {
    std::optional<ProcessID> pid;
    for (const RunningApplication& app : workspace_.runningApplications())
        if (app.bundleIdentifier == tell.bundleIdentifier) pid = app.pid;
    if (!pid) return Error{"Application isn't running: " + tell.bundleIdentifier, kNotRunning};
    SimBrowser* scriptable = browser(tell.bundleIdentifier);
    std::shared_ptr<ScriptableApplication> program = published(tell.bundleIdentifier);
    Result<std::optional<std::string>> result = std::optional<std::string>();
    for (const SimScript::Command& command : tell.commands) {
        if (command.phrase == "activate") {
            workspace_.activate(*pid);
            result = std::optional<std::string>();
        } else if (scriptable) {
            Clock& clock = Clock::current();
            const TimePoint answered = clock.now() + scriptable->answerTime();
            clock.sleepUntil(std::min(answered, deadline));
            if (answered > deadline) return Error{tell.bundleIdentifier + " did not answer in time", kTimedOut};
            result = scriptable->perform(command);
        } else if (program) {
            result = program->perform(command.phrase, command.arguments);
        } else {
            result = Error{tell.bundleIdentifier + " does not understand \"" + command.phrase + "\"", kNotUnderstood};
        }
        if (!result) break;
    }
    return result;
}

}  // namespace platform::sim
