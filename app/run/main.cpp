// The composition root: builds the simulated session from a scenario (the built-in demo unless
// one is named), runs the program in it and prints what its user would have noticed.
#include "app/run/SPScenarioRun.h"

#include <iostream>

int main(int argc, char** argv) {
    return SPScenarioRun::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
