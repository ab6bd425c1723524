#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform::sim {

// The JSON files a user gives the simulation (scenarios, desktop fixtures), read within the
// bounds of SimInputLimits: a regular file of at most kMaxFileBytes, nested at most kMaxDepth.
// Throws std::invalid_argument with what is wrong, never with the input's text in it.
class SimJsonDocument {
public:
    static nlohmann::json parse(std::string_view text);
    // The whole file; "cannot read <the file's name>: <why>" when it cannot be had (missing, not
    // a regular file, too large), without waiting for a FIFO's writer.
    static std::string readText(const std::filesystem::path& path);
    // Read and parsed; what is wrong inside the file is said after its name.
    static nlohmann::json readFile(const std::filesystem::path& path);
};

}  // namespace platform::sim
