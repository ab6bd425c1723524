#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/ScriptableApplication.h"
#include "platform/sim/SimBrowser.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sim {

class SimWorkspace;

// The session's script runner: it parses each script and hands its commands to the running
// application named by each tell block. Every application understands "activate" (it becomes
// frontmost); the session's browsers understand their own dialect's commands, and an application
// of the program that published its scripting surface (the program itself) understands the
// commands of its scripting definition.
class SimScriptRunner final : public ScriptRunner {
public:
    explicit SimScriptRunner(SimWorkspace& workspace) : workspace_(workspace) {}

    // Makes the application of that bundle identifier scriptable as a browser; it still has to
    // be launched in the workspace to answer.
    SimBrowser& addBrowser(std::string bundleIdentifier, SimBrowser::Dialect dialect);
    SimBrowser* browser(std::string_view bundleIdentifier) const;
    // The sources of the newest kKept scripts run, in order.
    static constexpr size_t kKept = 256;
    std::vector<std::string> scripts() const;

    // Error -600 when an application the script talks to is not running. A browser answers each
    // command after its answer time (a clock sleep on the calling thread, cut short at the
    // time-out).
    using ScriptRunner::run;
    Result<std::optional<std::string>> run(std::string_view source, TimeInterval timeout) override;
    void publish(std::string bundleIdentifier, std::shared_ptr<ScriptableApplication> application) override;
    void withdraw(std::string_view bundleIdentifier,
                  const std::shared_ptr<ScriptableApplication>& application) override;

private:
    Result<std::optional<std::string>> runTell(const SimScript::Tell& tell, TimePoint deadline);
    std::shared_ptr<ScriptableApplication> published(std::string_view bundleIdentifier) const;

    SimWorkspace& workspace_;
    mutable Mutex mutex_;
    std::map<std::string, std::unique_ptr<SimBrowser>, std::less<>> browsers_ GUARDED_BY(mutex_);
    std::map<std::string, std::shared_ptr<ScriptableApplication>, std::less<>> published_ GUARDED_BY(mutex_);
    BoundedHistory<std::string> scripts_ GUARDED_BY(mutex_){kKept};
};

}  // namespace platform::sim
