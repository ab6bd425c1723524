// The composition root: builds the simulated session from a scenario (the built-in demo unless
// one is named), runs the program in it and prints what its user would have noticed; or, with
// --desktop, runs the program on the user's X11 desktop.
#include "VXKit/foundation/VXSystemInfo.h"
#include "app/run/SPDesktopRun.h"
#include "app/run/SPScenarioRun.h"

#include <iostream>

int main(int argc, char** argv) {
    SPCommandLine options;
    try {
        options = SPCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const SPCommandLine::Fault& fault) {
        std::cerr << "stillpress: " << fault.what() << "\n"
                  << SPCommandLine::kUsage << "\n"
                  << "(stillpress --help tells what each option does)\n";
        return 2;
    }
    if (options.help) {
        std::cout << SPCommandLine::helpText();
        return 0;
    }
    if (options.version) {
        const std::string version = VXBundleVersionString();
        std::cout << "stillpress " << (version.empty() ? "(the bundle names no version)" : version) << "\n";
        return 0;
    }
    if (options.desktop) return SPDesktopRun::run(options, std::cout, std::cerr);
    return SPScenarioRun::runCommandLine(options, std::cout, std::cerr);
}
