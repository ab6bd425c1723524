#include "tests/desktop/support/SoundServer.h"

#include "tests/desktop/support/Eventually.h"

#include <fstream>
#include <stdexcept>

namespace desktop {

SoundServer::SoundServer(const std::filesystem::path& folder) : folder_(folder / "sound-server") {
    std::filesystem::create_directories(folder_ / "runtime");
    const std::filesystem::path socket = folder_ / "native";
    address_ = "unix:" + socket.string();
    const std::filesystem::path script = folder_ / "server.pa";
    std::ofstream(script) << "load-module module-null-sink sink_name=silent\n"
                          << "load-module module-native-protocol-unix socket=" << socket.string()
                          << " auth-anonymous=1\n";
    const ChildProcess::Environment environment = {{"HOME", folder_.string()},
                                                   {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
                                                   {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                                                   {"PULSE_SERVER", address_}};
    server_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"pulseaudio", "-n", "-F", script.string(), "--daemonize=no", "--exit-idle-time=-1",
                 "--disable-shm=yes", "--use-pid-file=no", "--system=no", "--log-target=stderr"},
        .environment = environment,
        .log = folder_ / "server.log",
    });
    using namespace std::chrono_literals;
    if (!eventually([&] { return std::filesystem::exists(socket); }, 10s))
        throw std::runtime_error("the sound server did not start; see " + (folder_ / "server.log").string());
    listener_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"pactl", "subscribe"},
        .environment = environment,
        .log = folder_ / "listener.log",
    });
    // The listener says nothing until something happens: a client of the test's own shows that
    // it listens.
    if (!eventually(
            [&] {
                ChildProcess::output({.argv = {"pactl", "info"}, .environment = environment});
                std::ifstream log(folder_ / "listener.log");
                return std::string(std::istreambuf_iterator<char>(log), {}).find("on client") != std::string::npos;
            },
            10s))
        throw std::runtime_error("the sound server's listener did not start");
}

size_t SoundServer::streamsPlayed() const {
    std::ifstream log(folder_ / "listener.log");
    size_t streams = 0;
    for (std::string line; std::getline(log, line);)
        if (line.find("'new' on sink-input") != std::string::npos) ++streams;
    return streams;
}

}  // namespace desktop
