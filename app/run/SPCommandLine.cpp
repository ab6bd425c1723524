#include "app/run/SPCommandLine.h"

std::optional<SPCommandLine> SPCommandLine::parse(const std::vector<std::string>& arguments) {
    SPCommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        bool* flag = option == "--real-time" ? &line.realTime
                     : option == "--events"  ? &line.events
                     : option == "--desktop" ? &line.desktop
                                             : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        std::filesystem::path* value = option == "--scenario"    ? &line.scenario
                                       : option == "--snapshots" ? &line.snapshots
                                       : option == "--home"      ? &line.home
                                                                 : nullptr;
        if (!value || i + 1 == arguments.size() || arguments[i + 1].empty() || !value->empty()) return std::nullopt;
        *value = arguments[++i];
    }
    // The desktop is the user's own: no scenario plays there, and it is looked at by the user.
    if (line.desktop && (!line.scenario.empty() || !line.snapshots.empty() || line.realTime || line.events))
        return std::nullopt;
    return line;
}
