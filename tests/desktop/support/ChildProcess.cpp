#include "tests/desktop/support/ChildProcess.h"

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus); }

// Reaps `pid` when it has ended; its status then.
std::optional<int> reaped(pid_t pid) {
    int waitStatus = 0;
    const pid_t result = ::waitpid(pid, &waitStatus, WNOHANG);
    if (result == pid) return statusOf(waitStatus);
    if (result < 0 && errno == ECHILD) return -1;  // reaped elsewhere
    return std::nullopt;
}

std::optional<int> waitUntil(pid_t pid, Clock::time_point deadline) {
    for (;;) {
        if (std::optional<int> status = reaped(pid)) return status;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int terminate(pid_t pid, std::chrono::milliseconds grace) {
    if (std::optional<int> status = reaped(pid)) return *status;
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);  // a stopped process takes SIGTERM only once it runs
    if (std::optional<int> status = waitUntil(pid, Clock::now() + grace)) return *status;
    ::kill(pid, SIGKILL);
    return waitUntil(pid, Clock::now() + std::chrono::seconds(10)).value_or(-1);
}

std::vector<std::string> environmentWith(const ChildProcess::Launch& launch) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view key = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [name, value] : launch.environment) replaced = replaced || name == key;
        if (!replaced) result.emplace_back(text);
    }
    // A name given twice takes its later value.
    for (auto it = launch.environment.begin(); it != launch.environment.end(); ++it) {
        const bool givenAgain = std::any_of(std::next(it), launch.environment.end(),
                                            [&](const auto& later) { return later.first == it->first; });
        if (it->second && !givenAgain) result.push_back(it->first + "=" + *it->second);
    }
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(Launch launch) : name_(launch.argv.at(0)), log_(launch.log) {
    // Everything the child needs is made before the fork: after it only async-signal-safe calls.
    std::vector<std::string> arguments = launch.argv;
    std::vector<std::string> environment = environmentWith(launch);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    const std::string logPath = launch.log.empty() ? "/dev/null" : launch.log.string();
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (logFd < 0 || nullFd < 0) throw std::runtime_error("cannot open " + logPath + ": " + std::strerror(errno));
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = ::getpid();

    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(nullFd, 0);
        ::dup2(logFd, 1);
        ::dup2(logFd, 2);
        if (launch.keepFd >= 0) {
            if (launch.keepFd == launch.keepAs) ::fcntl(launch.keepAs, F_SETFD, 0);
            else ::dup2(launch.keepFd, launch.keepAs);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        [[maybe_unused]] ssize_t written = ::write(ready[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(ready[1]);
    ::close(logFd);
    ::close(nullFd);
    if (pid_ < 0) {
        ::close(ready[0]);
        throw std::runtime_error("fork failed for " + name_);
    }
    int error = 0;
    const ssize_t got = ::read(ready[0], &error, sizeof error);  // closed on exec: nothing read
    ::close(ready[0]);
    if (got == sizeof error) {
        waitUntil(pid_, Clock::now() + std::chrono::seconds(5));
        pid_ = -1;
        throw std::runtime_error("cannot start " + name_ + ": " + std::strerror(error));
    }
}

bool ChildProcess::running() {
    if (pid_ < 0 || status_) return false;
    status_ = reaped(pid_);
    return !status_;
}

void ChildProcess::signal(int signalNumber) const {
    if (pid_ > 0 && !status_) ::kill(pid_, signalNumber);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (pid_ < 0) return std::nullopt;
    if (!status_) status_ = waitUntil(pid_, Clock::now() + timeout);
    return status_;
}

int ChildProcess::end(std::chrono::milliseconds grace) {
    if (pid_ < 0) return -1;
    if (!status_) status_ = terminate(pid_, grace);
    return *status_;
}

std::string ChildProcess::output(Launch launch, std::chrono::milliseconds timeout) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-output-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::close(fd);
    launch.log = pattern;
    std::string command = launch.argv.at(0);
    {
        ChildProcess child(std::move(launch));
        if (!child.waitForExit(timeout)) {
            ::unlink(pattern.c_str());
            throw std::runtime_error(command + " did not finish in time");
        }
    }
    std::ifstream in(pattern, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(pattern.c_str());
    return text;
}

void endAdoptedProcess(pid_t pid, std::chrono::milliseconds grace) { terminate(pid, grace); }

std::vector<pid_t> childrenOfThisProcess() {
    // An orphan is adopted by one of this process's threads: read every thread's list.
    std::vector<pid_t> children;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t pid; list >> pid;) children.push_back(pid);
    }
    return children;
}

}  // namespace desktop
