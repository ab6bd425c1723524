#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `stillpress` was asked to do:
//   stillpress [--scenario FILE] [--snapshots DIR] [--home DIR] [--real-time] [--events]
//   stillpress --desktop [--home DIR]
struct SPCommandLine {
    std::filesystem::path scenario;   // empty: the built-in demo
    std::filesystem::path snapshots;  // empty: no pictures
    std::filesystem::path home;       // empty: a fresh home folder for this run
    bool realTime = false;
    bool events = false;   // the transcript tells what each application receives
    bool desktop = false;  // on the X11 desktop DISPLAY names, not in a simulated session

    static constexpr const char* kUsage =
        "usage: stillpress [--scenario FILE] [--snapshots DIR] [--home DIR] [--real-time] [--events]\n"
        "       stillpress --desktop [--home DIR]";

    // The arguments after the program's name; nothing for arguments it does not understand.
    static std::optional<SPCommandLine> parse(const std::vector<std::string>& arguments);
};
