// The composition root: builds the simulated session from a scenario (the built-in demo unless
// one is named), runs the program in it and prints what its user would have noticed.
#include "app/interface/SPCommandLine.h"
#include "app/interface/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"
#include "platform/sim/SimScenario.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::optional<SPCommandLine> options = SPCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << SPCommandLine::kUsage << "\n";
        return 2;
    }
    const std::filesystem::path file = options->scenario.empty()
                                           ? platform::Bundle::defaultResourcesPath() / "scenarios" / "demo.json"
                                           : options->scenario;
    platform::sim::SimScenario scenario;
    try {
        scenario = platform::sim::SimScenario::loadFile(file);
    } catch (const platform::sim::SimScenarioError& e) {
        std::cerr << "stillpress: " << e.what() << "\n";
        return 2;
    }
    try {
        return SPScenarioRun::run(*options, scenario, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "stillpress: " << e.what() << "\n";
        return 1;
    }
}
