#include "tests/desktop/support/SessionBus.h"

#include "tests/desktop/support/PipeLine.h"

#include <fstream>

namespace desktop {

SessionBus::SessionBus(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "session-bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:dir="
                          << folder.string()
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    PipeLine address;
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address=3"},
        .log = folder / "session-bus.log",
        .keepFd = address.writeEnd(),
        .keepAs = 3,
    });
    address.closeWriteEnd();
    address_ = address.read(std::chrono::seconds(30), "dbus-daemon");
}

}  // namespace desktop
