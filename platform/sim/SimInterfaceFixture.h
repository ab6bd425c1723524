#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace platform::sim {

class SimAccessibility;

// Builds simulated applications and their interface trees from a JSON fixture (the format is
// described in docs/interface-fixtures.md). Throws std::invalid_argument for a malformed one.
class SimInterfaceFixture {
public:
    static void load(SimAccessibility& world, const nlohmann::json& fixture);
    static void loadFile(SimAccessibility& world, const std::filesystem::path& path);
};

}  // namespace platform::sim
