// The composition root: builds the simulated session from a scenario (the built-in demo unless
// one is named), runs the program in it and prints what its user would have noticed; or, with
// --desktop, runs the program on the user's X11 desktop.
#include "app/run/SPDesktopRun.h"
#include "app/run/SPScenarioRun.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::optional<SPCommandLine> options = SPCommandLine::parse(arguments);
    if (options && options->desktop) return SPDesktopRun::run(*options, std::cout, std::cerr);
    return SPScenarioRun::runCommandLine(arguments, std::cout, std::cerr);
}
