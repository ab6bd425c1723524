#include "platform/sim/SimHomeFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::sim {

namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-home-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a session home folder");
    return pattern;
}

}  // namespace

SimHomeFolder::SimHomeFolder(const std::filesystem::path& given)
    : temporary_{given.empty() ? makeTemporaryFolder() : std::filesystem::path()},
      path_(given.empty() ? temporary_.path : given) {
    std::filesystem::create_directories(path_ / "Desktop");
    std::filesystem::create_directories(path_ / "Library" / "Preferences");
}

SimHomeFolder::~SimHomeFolder() = default;

SimHomeFolder::Temporary::~Temporary() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace platform::sim
