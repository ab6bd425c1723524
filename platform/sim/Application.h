#pragma once

#include "platform/foundation/ProcessTypes.h"
#include "platform/sim/SimReceivedEvents.h"

#include <optional>
#include <string>

namespace platform::sim {

// A simulated application of the session: a process with an identity, and the mouse, key and
// flags-changed events it received. What it shows and how it answers the accessibility
// interface is added by the parts of the session that model those.
class Application {
public:
    Application(ProcessID pid, std::optional<std::string> bundleIdentifier, std::string name)
        : pid_(pid), bundleIdentifier_(std::move(bundleIdentifier)), name_(std::move(name)) {}
    virtual ~Application() = default;

    ProcessID pid() const { return pid_; }
    const std::optional<std::string>& bundleIdentifier() const { return bundleIdentifier_; }
    const std::string& name() const { return name_; }
    bool isTerminated() const { return terminated_; }
    void setTerminated(bool terminated) { terminated_ = terminated; }
    bool isFinishedLaunching() const { return finishedLaunching_; }
    void setFinishedLaunching(bool finished) { finishedLaunching_ = finished; }

    // What the event stream delivered to it, and what it believes held because of that.
    SimReceivedEvents& received() { return received_; }
    const SimReceivedEvents& received() const { return received_; }

    RunningApplication runningApplication() const {
        return RunningApplication{pid_, bundleIdentifier_, name_, terminated_, std::nullopt, finishedLaunching_};
    }

private:
    ProcessID pid_;
    std::optional<std::string> bundleIdentifier_;
    std::string name_;
    bool terminated_ = false;
    bool finishedLaunching_ = true;
    SimReceivedEvents received_;
};

}  // namespace platform::sim
