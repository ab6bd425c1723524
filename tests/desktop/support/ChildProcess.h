#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// One process the test started, ended by its pid when this object ends (also when the test
// fails half-way). The child dies with the test process should the test crash.
class ChildProcess {
public:
    // Variables set on top of the test's own environment, or removed where the value is nullopt;
    // a name given twice takes its later value.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    struct Launch {
        std::vector<std::string> argv = {};  // argv[0] is looked up on the PATH
        Environment environment = {};
        std::filesystem::path log = {};  // standard output and error; nothing kept when empty
        int keepFd = -1;                 // a descriptor of ours the child gets as `keepAs`
        int keepAs = -1;
    };

    explicit ChildProcess(Launch launch);  // throws std::runtime_error when it cannot start
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { end(); }

    pid_t pid() const { return pid_; }
    const std::string& name() const { return name_; }
    const std::filesystem::path& log() const { return log_; }
    bool running();
    void signal(int signalNumber) const;
    // Waits for it to end by itself; its exit status (128 + signal when killed), or nothing.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // SIGTERM (with SIGCONT for a stopped one), then SIGKILL after `grace`; its exit status.
    int end(std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

    // Runs a command to its end and answers what it printed; throws when it outlasts `timeout`.
    static std::string output(Launch launch, std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    std::string name_;
    std::filesystem::path log_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Ends a process this one did not start itself but adopted (this process is its children's
// subreaper): SIGTERM, then SIGKILL after `grace`, then reaps it.
void endAdoptedProcess(pid_t pid, std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
// The children of this process, started or adopted.
std::vector<pid_t> childrenOfThisProcess();

}  // namespace desktop
