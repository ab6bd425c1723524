#pragma once

#include "platform/foundation/Value.h"
#include "platform/sim/SimScenarioStep.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::sim {

// A scenario file that cannot be run; the message names the file, the step and what is wrong.
class SimScenarioError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A world and what its user does in it, read from JSON (the format is described in
// docs/scenarios.md). Parsing checks everything, the desktop included, before anything runs.
struct SimScenario {
    std::string name;
    nlohmann::json desktop = nlohmann::json::object();  // a desktop fixture
    bool trusted = true;                                // accessibility permission at the start
    bool firstRun = false;                              // the program's first run on this account
    Dictionary settings;                                // written before the program starts
    std::optional<Point> pointer;                       // where the pointer is at the start
    bool events = false;                                // the transcript tells what applications receive
    std::vector<std::string> missingResources;          // files of the bundle's resources the run goes without
    std::vector<std::string> missingInfoKeys;           // and keys of its Info.plist
    std::vector<SimScenarioStep> steps;

    // `file` names the scenario in messages and is where a named fixture file is looked for.
    static SimScenario parse(const nlohmann::json& document, const std::filesystem::path& file);
    static SimScenario parseText(std::string_view text, const std::filesystem::path& file);
    static SimScenario loadFile(const std::filesystem::path& file);
};

}  // namespace platform::sim
