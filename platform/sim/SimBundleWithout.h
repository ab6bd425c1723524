#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::sim {

// The program's bundle with some of its resources missing: a copy of the main bundle's resources
// folder without those files and without those keys of its Info.plist, made the main bundle for as
// long as this object lives (the main bundle's folder is put back and the copy removed after). With
// nothing missing it changes nothing. Before the session starts, on the main thread.
class SimBundleWithout {
public:
    // Throws std::filesystem::filesystem_error when the copy cannot be made or written.
    SimBundleWithout(const std::vector<std::string>& files, const std::vector<std::string>& infoKeys);
    ~SimBundleWithout();
    SimBundleWithout(const SimBundleWithout&) = delete;
    SimBundleWithout& operator=(const SimBundleWithout&) = delete;

    // Why a name cannot stand for a file of the resources folder (one that leaves it, or that it
    // does not have), or for a key of its Info.plist; empty when it can.
    static std::string faultOfFile(const std::string& file);
    static std::string faultOfInfoKey(const std::string& key);

private:
    std::filesystem::path original_;
    std::filesystem::path folder_;  // the temporary folder that holds the copy; empty without one
};

}  // namespace platform::sim
