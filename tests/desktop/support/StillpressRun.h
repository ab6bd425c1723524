#pragma once

#include "platform/foundation/Value.h"
#include "tests/desktop/support/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// `stillpress --desktop` on the test's display with a home folder of its own, started as a
// later run (tutorial seen) with clicking on and a short dwell. Its standard output (the
// transcript) and error go to one log.
class StillpressRun {
public:
    using Environment = ChildProcess::Environment;
    // The settings the run starts with, over the defaults below; `extraArguments` follow --home.
    // A first run starts with an empty home: no settings file at all unless `settings` are given,
    // and then only those.
    enum class Start { later, first };
    StillpressRun(const std::filesystem::path& home, const Environment& environment,
                  const platform::Dictionary& settings = {}, const std::vector<std::string>& extraArguments = {},
                  Start start = Start::later);

    static constexpr double kDwellTimeSeconds = 0.4;
    // Where `--home DIR` keeps the settings file.
    static std::filesystem::path settingsFile(const std::filesystem::path& home);

    const std::filesystem::path& home() const { return home_; }
    std::string transcript() const;
    // Waits until the transcript has a line containing `text`.
    bool waitForLine(const std::string& text, std::chrono::milliseconds timeout) const;
    pid_t pid() const { return process_->pid(); }
    ChildProcess& process() { return *process_; }

private:
    std::filesystem::path home_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace desktop
