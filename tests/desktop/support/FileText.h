#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop {

// The whole text of a file a process of the test writes (a log), or nothing while there is none.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace desktop
