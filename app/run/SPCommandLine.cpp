#include "app/run/SPCommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Every option, once: getopt_long's table and the help are both made from this one.
struct Option {
    const char* name;
    const char* argument;  // what the option's argument names, or nullptr for a switch
    std::filesystem::path SPCommandLine::*value;
    bool SPCommandLine::*flag;
    bool simulatedOnly;  // for a scenario's run, not for the desktop
    const char* what;    // for --help; "\n" starts a continuation line
};

constexpr std::array kOptions = {
    Option{"scenario", "FILE", &SPCommandLine::scenario, nullptr, true,
           "play the scenario in FILE (default: the built-in demo,\n"
           "resources/scenarios/demo.json; the format: docs/scenarios.md)"},
    Option{"snapshots", "DIR", &SPCommandLine::snapshots, nullptr, true,
           "write a PNG picture of the screens into DIR at each\n"
           "moment the scenario marks"},
    Option{"home", "DIR", &SPCommandLine::home, nullptr, false,
           "keep the program's settings in DIR between runs (default:\n"
           "a fresh folder for each simulated run; on the desktop\n"
           "$XDG_CONFIG_HOME/stillpress, else ~/.config/stillpress)"},
    Option{"real-time", nullptr, nullptr, &SPCommandLine::realTime, true,
           "play each step at its moment on the wall clock (default:\n"
           "the virtual clock, which jumps over the waits: a minute\n"
           "of use takes a fraction of a second)"},
    Option{"events", nullptr, nullptr, &SPCommandLine::events, true,
           "the transcript also tells every event each application\n"
           "receives"},
    Option{"desktop", nullptr, nullptr, &SPCommandLine::desktop, false,
           "run for real on the X11 desktop that DISPLAY names, until\n"
           "the program is quit, sent SIGTERM or SIGINT (Ctrl-C), or\n"
           "the X server goes away; no scenario plays there"},
    Option{"help", nullptr, nullptr, &SPCommandLine::help, false, "print this help and exit"},
    Option{"version", nullptr, nullptr, &SPCommandLine::version, false, "print the program's version and exit"},
};

// getopt_long's answer for kOptions[i]: beyond every character, so that no short option is meant.
constexpr int kFirstCode = 256;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

std::string spelled(const Option& option) { return std::string("--") + option.name; }

// What an option getopt_long did not take names: none, or more than one of ours.
std::string unknownOption(const std::string& argument) {
    if (!argument.starts_with("--")) return "unknown option " + quoted(argument);
    const std::string name = argument.substr(2, argument.find('=') - 2);
    std::string candidates;
    for (const Option& option : kOptions)
        if (std::string_view(option.name).starts_with(name))
            candidates += (candidates.empty() ? "" : ", ") + spelled(option);
    if (name.empty() || candidates.empty()) return "unknown option " + quoted(argument);
    return "option " + quoted(argument) + " is ambiguous: it could be " + candidates;
}

}  // namespace

SPCommandLine SPCommandLine::parse(const std::vector<std::string>& arguments) {
    std::vector<::option> table;
    for (size_t i = 0; i < kOptions.size(); ++i)
        table.push_back({kOptions[i].name, kOptions[i].argument ? required_argument : no_argument, nullptr,
                         kFirstCode + static_cast<int>(i)});
    table.push_back({nullptr, 0, nullptr, 0});
    // getopt_long reorders what it is given; it gets copies.
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), "stillpress");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    SPCommandLine line;
    std::array<bool, kOptions.size()> given{};
    ::optind = 0;  // glibc starts afresh
    ::opterr = 0;  // the faults are told here, as the caller prints them
    // ":" first: a missing argument answers ':', not '?'.
    for (int code; (code = ::getopt_long(argc, argv.data(), ":", table.data(), nullptr)) != -1;) {
        const std::string word = argv[::optind - 1];
        if (code == ':') throw Fault("option " + quoted(word) + " needs an argument");
        if (code == '?' && ::optopt >= kFirstCode)
            throw Fault("option " + quoted(spelled(kOptions[::optopt - kFirstCode])) + " takes no argument (" +
                        quoted(word) + ")");
        if (code == '?') throw Fault(unknownOption(::optopt ? std::string("-") + char(::optopt) : word));
        const size_t index = static_cast<size_t>(code - kFirstCode);
        const Option& option = kOptions[index];
        if (given[index]) throw Fault("option " + quoted(spelled(option)) + " is given twice");
        given[index] = true;
        if (option.flag) {
            line.*option.flag = true;
            continue;
        }
        if (*::optarg == '\0')
            throw Fault("option " + quoted(spelled(option)) + " needs " + option.argument + ", not an empty argument");
        line.*option.value = ::optarg;
    }
    if (::optind < argc) throw Fault("unexpected argument " + quoted(argv[::optind]) + " (not an option)");
    // The desktop is the user's own: no scenario plays there, and it is looked at by the user.
    if (line.desktop)
        for (size_t i = 0; i < kOptions.size(); ++i)
            if (given[i] && kOptions[i].simulatedOnly)
                throw Fault("option '--desktop' cannot be used with " + quoted(spelled(kOptions[i])));
    return line;
}

std::string SPCommandLine::helpText() {
    std::string text = std::string(kUsage) +
                       "\n\n"
                       "Stillpress clicks for people who cannot press buttons: while clicking is\n"
                       "on it watches the pointer, and when the pointer rests it posts the click\n"
                       "the user chose. It plays a scenario in a simulated desktop session and\n"
                       "prints what the user would notice, or runs on the X11 desktop.\n\n"
                       "Options:\n";
    for (const Option& option : kOptions) {
        std::string head = "  " + spelled(option) + (option.argument ? std::string(" ") + option.argument : "");
        head.resize(std::max<size_t>(head.size() + 2, 20), ' ');
        const std::string indent(head.size(), ' ');
        std::string what = option.what;
        for (size_t at = 0; (at = what.find('\n', at)) != std::string::npos; at += indent.size() + 1)
            what.insert(at + 1, indent);
        text += head + what + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 when the run went as the scenario expects, 1 when it did\n"
        "not, 2 for a bad command line, a scenario that cannot be run or a display\n"
        "that cannot be used.\n";
    return text;
}
