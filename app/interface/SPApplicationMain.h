#pragma once

#include <string>
#include <vector>

// Registers the program's classes that Info.plist and the interface files name (once; again
// after the registry was reset).
void SPRegisterApplicationClasses();

// The program's application main, for the program's entry once the session is built: registers
// the classes and runs the application main (principal class, main interface file, run loop)
// until the application terminates. Answers the exit status.
int SPApplicationMain(std::vector<std::string> arguments = {});
