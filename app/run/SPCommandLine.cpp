#include "app/run/SPCommandLine.h"

std::optional<SPCommandLine> SPCommandLine::parse(const std::vector<std::string>& arguments) {
    SPCommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--real-time" || option == "--events") {
            (option == "--events" ? line.events : line.realTime) = true;
            continue;
        }
        std::filesystem::path* value = option == "--scenario"    ? &line.scenario
                                       : option == "--snapshots" ? &line.snapshots
                                       : option == "--home"      ? &line.home
                                                                 : nullptr;
        if (!value || i + 1 == arguments.size() || arguments[i + 1].empty() || !value->empty()) return std::nullopt;
        *value = arguments[++i];
    }
    return line;
}
