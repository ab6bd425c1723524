#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// What `stillpress` was asked to do:
//   stillpress [--scenario FILE] [--snapshots DIR] [--home DIR] [--real-time] [--events]
//   stillpress --desktop [--home DIR]
//   stillpress --help | --version
struct SPCommandLine {
    std::filesystem::path scenario;   // empty: the built-in demo
    std::filesystem::path snapshots;  // empty: no pictures
    std::filesystem::path home;       // empty: a fresh home folder for this run
    bool realTime = false;
    bool events = false;   // the transcript tells what each application receives
    bool desktop = false;  // on the X11 desktop DISPLAY names, not in a simulated session
    bool help = false;     // tell what every option does instead of running
    bool version = false;  // tell the program's version instead of running

    static constexpr const char* kUsage =
        "usage: stillpress [--scenario FILE] [--snapshots DIR] [--home DIR] [--real-time] [--events]\n"
        "       stillpress --desktop [--home DIR]\n"
        "       stillpress --help | --version";

    // A command line that cannot be run; what() says what is wrong with it in one line.
    class Fault : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The arguments after the program's name, read as getopt_long reads them (`--scenario FILE`
    // or `--scenario=FILE`, unambiguous abbreviations, `--` ending the options). Throws Fault for
    // an unknown or ambiguous option, a missing or empty argument, an argument given to an option
    // that takes none, an option given twice, an argument that is no option, or options that do
    // not go together. Main thread only (getopt_long keeps its state in globals).
    static SPCommandLine parse(const std::vector<std::string>& arguments);

    // The usage, then what the program does and what each option does (for --help).
    static std::string helpText();
};
