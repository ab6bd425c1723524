#include "tests/desktop/support/RealDesktop.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace desktop {

namespace {

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-desktop-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string tailOf(const std::filesystem::path& file, size_t lines) {
    std::ifstream in(file);
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) {
        kept.push_back(line);
        if (kept.size() > lines) kept.erase(kept.begin());
    }
    std::string text;
    for (const std::string& line : kept) text += "    " + line + "\n";
    return text;
}

}  // namespace

std::optional<std::string> RealDesktop::unavailableReason() {
    const char* ci = std::getenv("CI");
    if (ci && *ci) return std::nullopt;
    if (!onPath("Xvfb"))
        return "Xvfb is not installed, so there is no X server for the desktop tests (scripts/setup installs it)";
    return std::nullopt;
}

RealDesktop::RealDesktop(RealDesktopSetup setup) : folder_(makeFolder()) {
    // Orphans of what the desktop starts (the bus's activated registry) come to this process, so
    // that they too are ended by pid.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    try {
        std::filesystem::create_directories(folder_ / "home");
        std::filesystem::create_directory(folder_ / "runtime");
        std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
        xvfb_ = std::make_unique<XvfbDisplay>(folder_, setup.width, setup.height);
        sessionBus_ = std::make_unique<SessionBus>(folder_);
        if (setup.accessibilityBus) {
            accessibilityBus_ = std::make_unique<AccessibilityBus>(folder_, environment(), sessionBus_->address(),
                                                                   setup.accessibilityEnabled);
            probe_ = std::make_unique<AtspiProbe>(accessibilityBus_->address());
        }
        user_ = std::make_unique<XTestUser>(display());
    } catch (...) {
        end();
        std::cerr << "the desktop did not come up; its logs are in " << folder_.string() << "\n";
        throw;
    }
}

RealDesktop::~RealDesktop() {
    const bool failed = ::testing::Test::HasFailure();
    if (failed) reportFailure();
    end();
    std::error_code ignored;
    if (!failed) std::filesystem::remove_all(folder_, ignored);
}

const std::string& RealDesktop::accessibilityBusAddress() const {
    if (!accessibilityBus_) throw std::logic_error("this desktop has no accessibility bus");
    return accessibilityBus_->address();
}

ChildProcess::Environment RealDesktop::environment() const {
    const std::filesystem::path home = folder_ / "home";
    return {
        {"DISPLAY", display()},
        {"DBUS_SESSION_BUS_ADDRESS", sessionBus_->address()},
        {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
        {"HOME", home.string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_DATA_HOME", (home / ".local" / "share").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"GSETTINGS_BACKEND", "memory"},
        {"GDK_BACKEND", "x11"},
        // No sound server unless a test starts one (SoundServer); named, so that no client
        // starts one of its own.
        {"PULSE_SERVER", "unix:" + (folder_ / "no-sound-server").string()},
        {"NO_AT_BRIDGE", std::nullopt},
        {"AT_SPI_BUS_ADDRESS", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"GTK_MODULES", std::nullopt},
    };
}

AccessibilityBus& RealDesktop::accessibilityBus() {
    if (!accessibilityBus_) throw std::logic_error("this desktop has no accessibility bus");
    return *accessibilityBus_;
}

AtspiProbe& RealDesktop::atspi() {
    if (!probe_) throw std::logic_error("this desktop has no accessibility bus");
    return *probe_;
}

InputRecorder& RealDesktop::recorder() {
    if (!recorder_) {
        int step = 0;
        recorder_ = std::make_unique<InputRecorder>(folder_, display(), [&] {
            int x = 0, y = 0;
            user_->pointer(x, y);
            user_->warpTo(x + (++step % 2 ? 1 : -1), y);
        });
    }
    return *recorder_;
}

LaunchedApplication& RealDesktop::launch(const std::vector<std::string>& argv, bool waitOnAccessibility) {
    ChildProcess::Environment environment = this->environment();
    environment.emplace_back("GTK_MODULES", "gail:atk-bridge");
    const std::string name = std::filesystem::path(argv.at(0)).filename().string();
    auto application = std::make_unique<LaunchedApplication>();
    application->process = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = argv,
        .environment = environment,
        .log = folder_ / (name + "-" + std::to_string(applications_.size()) + ".log"),
    });
    applications_.push_back(std::move(application));
    LaunchedApplication& launched = *applications_.back();
    if (waitOnAccessibility) {
        launched.node = atspi().waitForApplication(launched.pid(), std::chrono::seconds(60));
        if (!launched.node)
            throw std::runtime_error(name + " did not show a window on the accessibility desktop" +
                                     (launched.process->running() ? "" : " (it ended)"));
    }
    return launched;
}

StillpressRun& RealDesktop::startStillpress(const platform::Dictionary& settings,
                                            const std::vector<std::string>& extraArguments, StillpressRun::Start start,
                                            const ChildProcess::Environment& extraEnvironment) {
    const std::filesystem::path home = folder_ / ("stillpress-home-" + std::to_string(++homes_));
    ChildProcess::Environment environment = this->environment();
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    runs_.push_back(std::make_unique<StillpressRun>(home, environment, settings, extraArguments, start));
    return *runs_.back();
}

void RealDesktop::endAdopted(const std::vector<pid_t>& keep) {
    for (pid_t child : childrenOfThisProcess())
        if (std::find(keep.begin(), keep.end(), child) == keep.end()) endAdoptedProcess(child);
}

void RealDesktop::end() {
    // The program first (it shuts down as at quit), then what it was looking at, then the desktop
    // from the top down: each bus outlives its clients, the X server everything.
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) (*run)->process().end(std::chrono::seconds(10));
    for (auto app = applications_.rbegin(); app != applications_.rend(); ++app) (*app)->process->end();
    recorder_.reset();
    user_.reset();
    probe_.reset();
    const pid_t server = xvfb_ ? xvfb_->process().pid() : -1;
    const pid_t bus = sessionBus_ ? sessionBus_->process().pid() : -1;
    const pid_t launcher = accessibilityBus_ ? accessibilityBus_->process().pid() : -1;
    endAdopted({server, bus, launcher});
    accessibilityBus_.reset();
    endAdopted({server, bus});
    sessionBus_.reset();
    endAdopted({server});
    xvfb_.reset();
    endAdopted({});
}

void RealDesktop::reportFailure() const {
    std::cerr << "the desktop's logs are kept in " << folder_.string() << "\n";
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (entry.path().extension() == ".log" && entry.file_size() > 0)
            std::cerr << "  " << entry.path().filename().string() << " ends:\n" << tailOf(entry.path(), 15);
}

}  // namespace desktop
