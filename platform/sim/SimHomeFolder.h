#pragma once

#include <filesystem>

namespace platform::sim {

// The session's home folder, with the folders the program expects in it (Desktop,
// Library/Preferences): the one given, or a fresh temporary one that goes with this object, also
// when the folders inside it cannot be made.
class SimHomeFolder {
public:
    // An empty path makes a temporary folder. Throws when the folders cannot be made.
    explicit SimHomeFolder(const std::filesystem::path& given);
    ~SimHomeFolder();
    SimHomeFolder(const SimHomeFolder&) = delete;
    SimHomeFolder& operator=(const SimHomeFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    // Removes a temporary folder it made, whatever happens after.
    struct Temporary {
        std::filesystem::path path;
        ~Temporary();
    };

    Temporary temporary_;
    std::filesystem::path path_;
};

}  // namespace platform::sim
