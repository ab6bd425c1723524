#include "tests/desktop/support/XvfbDisplay.h"

#include "tests/desktop/support/PipeLine.h"

namespace desktop {

XvfbDisplay::XvfbDisplay(const std::filesystem::path& folder, int width, int height) {
    PipeLine number;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        .log = folder / "Xvfb.log",
        .keepFd = number.writeEnd(),
        .keepAs = 3,
    });
    number.closeWriteEnd();
    name_ = ":" + number.read(std::chrono::seconds(30), "Xvfb");
}

}  // namespace desktop
