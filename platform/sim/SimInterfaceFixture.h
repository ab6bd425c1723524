#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform::sim {

class SimAccessibility;
class SimElement;

// Builds simulated applications and their interface trees from a JSON fixture (the format is
// described in docs/interface-fixtures.md). Throws std::invalid_argument for a malformed one.
class SimInterfaceFixture {
public:
    // The elements the fixture gave an "id", by id.
    using Elements = std::map<std::string, SimElement*, std::less<>>;

    static Elements load(SimAccessibility& world, const nlohmann::json& fixture);
    static Elements loadFile(SimAccessibility& world, const std::filesystem::path& path);
};

}  // namespace platform::sim
